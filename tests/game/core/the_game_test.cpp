#include "game_scene_fixture.h"

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/player_notice.h"
#include "game/core/scene_nav.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::GameObject;

class TheGameTest : public GameSceneTest {};

// ---- clock ----

TEST_F(TheGameTest, ClockAdvancesWithTheSpeedAndTurnsTheDayAtMidnight) {
  struct Case {
    const char* what;
    float multiplier;
    int frames;
    float delta;
    float hour;
    float want_hour;
    int want_day;
  };
  // 24 / 3600 is about 0.0067 game hours, so a second at multiplier 8 moves the clock by about
  // 0.053.
  const float real_second = 24.0f / 3600.0f; // game hours per real second at speed 1
  const Case cases[] = {
      {"one real second", 1.0f, 60, 1.0f / 60.0f, 10.0f, 10.0f + real_second, 1},
      {"one real second asleep", 8.0f, 60, 1.0f / 60.0f, 10.0f, 10.0f + 8.0f * real_second, 1},
      // 10 x 24 / 3600 x 0.15 s = 0.01 hours: over midnight, the overshoot is dropped.
      {"past midnight", 10.0f, 1, 0.15f, 23.999f, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartScene("farm");
    // Set after the scene start, whose own frame would otherwise move the clock away from the
    // case's hour.
    Record().day = 1;
    Record().day_time = c.hour;
    Record().new_day = false;
    Game().SetGameSpeedMultiplier(c.multiplier);
    Frames(c.frames, c.delta);
    // The tolerance is tight enough to tell 0 from the 0.009 hours that 23.999 + 0.01 would carry
    // over midnight.
    EXPECT_NEAR(Record().day_time, c.want_hour, 1e-4f);
    EXPECT_EQ(Record().day, c.want_day);
    EXPECT_FALSE(Record().new_day) << "midnight alone does not start a new day";
    EXPECT_FLOAT_EQ(Game().GetGameTimeSpeed(), c.multiplier * 24.0f);
  }
}

// The record is shared by all cases, while each case gets a new controller. A bedtime below the
// morning hour means after midnight, so with 6 and 2 the window runs from 2 to 6 and 23:00 lies
// outside it.
TEST_F(TheGameTest, AutomaticBedtimeWindows) {
  struct Case {
    float start, sleep, hour;
    bool sleeps;
  };
  const Case cases[] = {
      // Bedtime after midnight: only between the bedtime and the morning.
      {6, 2, 1.9f, false},
      {6, 2, 2.1f, true},
      {6, 2, 5.9f, true},
      {6, 2, 6.1f, false},
      {6, 2, 23.0f, false},
      // Bedtime in the evening.
      {6, 22, 21.9f, false},
      {6, 22, 22.1f, true},
      // Within half an hour of the morning: never.
      {6, 6.3f, 3.0f, false},
      {6, 6.3f, 6.2f, false},
      {6, 6.3f, 23.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + " sleep " + std::to_string(c.sleep) + " at " +
                 std::to_string(c.hour));
    Settings().start_day_time = c.start;
    Settings().auto_sleep_time = c.sleep;
    // The record still holds the previous case's hour, which could put the new scene to bed in its
    // first frame and fail the assertion below. There is no record yet in the first case.
    if (PlayerData::Get()) Record().day_time = c.start; // never bedtime
    StartScene("farm");
    ASSERT_FALSE(Game().scene_transition);
    Record().day_time = c.hour;
    // One frame is enough, since the controller checks the bedtime on each running frame and
    // raises the transition flag at once.
    Frame();
    EXPECT_EQ(Game().scene_transition, c.sleeps);
  }
}

// The player's pause and the scripts' pause are separate, and the game stands still while either
// is set. Listeners get the combined state after each call, not the value that was asked for.
TEST_F(TheGameTest, PauseStopsTheClockAndRaisesTheResultingState) {
  StartScene("farm");
  std::vector<bool> raised;
  Game().onPause.AddListener([&](bool paused) { raised.push_back(paused); });
  Record().day_time = 10.0f;

  Game().Pause();
  Game().PauseScripts();
  Game().Unpause(); // still paused by the script
  EXPECT_TRUE(Game().IsPaused());
  EXPECT_TRUE(engine::Time::GamePaused());
  Frames(30);
  EXPECT_FLOAT_EQ(Record().day_time, 10.0f);
  Game().UnpauseScripts();
  // One entry per call: Pause, PauseScripts, Unpause, which still leaves the scripts' pause, and
  // UnpauseScripts, which clears the last one.
  EXPECT_EQ(raised, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(engine::Time::GamePaused());
  Frames(30);
  EXPECT_GT(Record().day_time, 10.0f);
}

TEST_F(TheGameTest, TimestampAndNight) {
  StartScene("farm");
  Record().day = 3;
  Record().day_time = 12.0f;
  // The day number counts in full, not from zero: 3 x 24 + 12 = 84.
  EXPECT_FLOAT_EQ(Game().GetTimestamp(), 84.0f);
  // Both edges are tested: 20:00 already is night, 6:00 no longer is.
  const std::pair<float, bool> hours[] = {
      {5.9f, true}, {6.0f, false}, {19.9f, false}, {20.0f, true}};
  for (auto [hour, night] : hours) {
    Record().day_time = hour;
    EXPECT_EQ(Game().IsNight(), night) << hour;
  }
}

// ---- ageing ----

// What the restorer entries in place of the classes' were asked to do.
std::vector<std::string> g_spoiled, g_killed, g_regrown, g_calls;

class AgeingTest : public TheGameTest {
protected:
  void SetUp() override {
    TheGameTest::SetUp();
    g_spoiled.clear();
    g_killed.clear();
    g_regrown.clear();
    SetRestorer(RestoreKind::Items,
                {"test", nullptr, [](const std::string& uid) { g_spoiled.push_back(uid); }});
    SetRestorer(RestoreKind::Constructions,
                {"test", nullptr, [](const std::string& uid) { g_killed.push_back(uid); }});
    SetRestorer(RestoreKind::Regrowth, {"test", [](const std::string& uid, engine::Transform*) {
                                          g_regrown.push_back(uid);
                                        }});
    StartScene("farm");
    PlayerData& record = Record();
    record.AddDroppedItem("apple", "farm", {}, 1, 10.0f, "apple_here");
    record.AddDroppedItem("apple", "forest", {}, 1, 60.0f, "apple_there");
    record.AddDroppedItem("stone", "farm", {}, 1, 0.0f, "stone");
    record.AddDroppedItem("hoe", "farm", {}, 1, 30.0f, "hoe"); // wears by use, not by time
    campfire = record.AddConstruction("campfire", "farm", {}, {}, 60.0f)->uid;
    worn_campfire = record.AddConstruction("campfire", "forest", {}, {}, 20.0f)->uid;
    fence = record.AddConstruction("fence", "farm", {}, {}, 0.0f)->uid;
    PlayerCharacterData* player = record.GetPlayerCharacter(0);
    player->timed_bonus_effects.Set(BonusType::SpeedBoost,
                                    std::make_shared<TimedBonusData>(BonusType::SpeedBoost, 40, 1));
    player->timed_bonus_effects.Set(BonusType::ArmorBoost,
                                    std::make_shared<TimedBonusData>(BonusType::ArmorBoost, 60, 1));
    for (const char* scene : {"farm", "forest"}) {
      auto regrowth = std::make_shared<RegrowthData>();
      regrowth->uid = std::string("tree_") + scene;
      regrowth->scene = scene;
      regrowth->time = 30.0f;
      record.AddWorldRegrowth(regrowth->uid, regrowth);
    }
  }
  std::vector<std::string>& spoiled = g_spoiled;
  std::vector<std::string>& killed = g_killed;
  std::vector<std::string>& regrown = g_regrown;
  std::string campfire, worn_campfire, fence;
};

// One call has to move the clock, tell the listeners and age each kind of entry by the same 50
// hours.
TEST_F(AgeingTest, SkipTimeAgesEverythingAndStartsANewDay) {
  Record().day = 1;
  Record().day_time = 20.0f;
  Record().new_day = false;
  std::vector<float> skipped;
  Game().onSkipTime.AddListener([&](float hours) { skipped.push_back(hours); });

  Game().SkipTime(50.0f);

  // 20:00 + 50 h = 70 h: two days on, 22:00.
  EXPECT_EQ(Record().day, 3);
  EXPECT_FLOAT_EQ(Record().day_time, 22.0f);
  // Unlike a frame that passes midnight, a skip into another day marks a new day.
  EXPECT_TRUE(Record().new_day);
  EXPECT_EQ(skipped, std::vector<float>{50.0f});

  // 10 - 50 = -40: durability is not clamped at zero, and the spoiled entry stays in the record.
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("apple_here")->durability, -40.0f);
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("apple_there")->durability, 10.0f);
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("hoe")->durability, 30.0f);
  // Spoiled entries of every scene are reported; only live items act on it.
  EXPECT_EQ(spoiled, std::vector<std::string>{"apple_here"});

  EXPECT_FLOAT_EQ(Record().GetConstructed(campfire)->durability, 10.0f);
  EXPECT_FLOAT_EQ(Record().GetConstructed(worn_campfire)->durability, -30.0f);
  // The worn campfire stands in the forest, so a construction is reported even when its scene is
  // not loaded.
  EXPECT_EQ(killed, std::vector<std::string>{worn_campfire});
  // The fence had 0 from the beginning and was not reported above: zero here means it does not
  // wear, not that it broke.
  EXPECT_FLOAT_EQ(Record().GetConstructed(fence)->durability, 0.0f);

  PlayerCharacterData* player = Record().GetPlayerCharacter(0);
  EXPECT_FALSE(player->timed_bonus_effects.ContainsKey(BonusType::SpeedBoost));
  ASSERT_TRUE(player->timed_bonus_effects.ContainsKey(BonusType::ArmorBoost));
  EXPECT_FLOAT_EQ((*player->timed_bonus_effects.Find(BonusType::ArmorBoost))->time, 10.0f);

  // Regrowth of this scene comes back and leaves the record; the other waits.
  EXPECT_EQ(regrown, std::vector<std::string>{"tree_farm"});
  EXPECT_FALSE(Record().HasWorldRegrowth("tree_farm"));
  ASSERT_TRUE(Record().HasWorldRegrowth("tree_forest"));
  // 30 - 50 = -20: long due, but it stays in the record while another scene is loaded.
  EXPECT_FLOAT_EQ(Record().GetWorldRegrowth("tree_forest")->time, -20.0f);
}

TEST_F(AgeingTest, RegrowthWaitsWhenNothingCanRecreateIt) {
  SetRestorer(RestoreKind::Regrowth, {});
  Game().UpdateDurability(40.0f);
  EXPECT_TRUE(Record().HasWorldRegrowth("tree_farm"));
}

TEST_F(AgeingTest, FramesAgeByTheGameHoursTheyAdvance) {
  Game().SetGameSpeedMultiplier(100.0f); // 2400 game hours per real hour
  Frames(60);                            // one second: 2/3 of an hour
  EXPECT_NEAR(Record().GetDroppedItem("apple_here")->durability, 10.0f - 2.0f / 3.0f, 1e-3f);
  // The second half shows that ageing hangs on the clock: 60 paused frames advance no game hours,
  // so the durability must not move.
  Game().Pause();
  Frames(60);
  EXPECT_NEAR(Record().GetDroppedItem("apple_here")->durability, 10.0f - 2.0f / 3.0f, 1e-3f);
}

// The walk keeps the entries that age between frames: it must follow every
// change of the record's lists, and a record read in place of the old one.
TEST_F(AgeingTest, TheWalkFollowsAddedRemovedAndReplacedEntriesAndANewRecord) {
  // This first pass lets the walk pick up its entries. Without it the changes below would come
  // before anything was kept, and the test would prove nothing.
  Game().UpdateDurability(1.0f);
  Record().AddDroppedItem("apple", "farm", {}, 1, 5.0f, "late");
  Record().RemoveDroppedItem("apple_there");
  Record().AddDroppedItem("apple", "forest", {}, 1, 8.0f, "apple_there"); // a new entry, same id
  const std::string bonfire = Record().AddConstruction("campfire", "farm", {}, {}, 4.0f)->uid;
  // Expected afterwards: 10 - 2 = 8 for the old apple, which aged twice, and one hour less than
  // their starting value for the three new entries.
  Game().UpdateDurability(1.0f);
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("apple_here")->durability, 8.0f);
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("late")->durability, 4.0f);
  // 8 - 1 = 7. A walk that recognised entries by id alone could go on ageing the removed one and
  // leave this at 8.
  EXPECT_FLOAT_EQ(Record().GetDroppedItem("apple_there")->durability, 7.0f);
  EXPECT_FLOAT_EQ(Record().GetConstructed(bonfire)->durability, 3.0f);

  PlayerData::Unload(); // the new record may take the old one's memory
  PlayerData* other = PlayerData::NewGame("other");
  other->AddDroppedItem("apple", "farm", {}, 1, 3.0f, "fresh");
  // The address alone cannot tell the two records apart, so the walk needs another sign that its
  // entries belong to the old one.
  Game().UpdateDurability(1.0f);
  EXPECT_FLOAT_EQ(other->GetDroppedItem("fresh")->durability, 2.0f);
  spoiled.clear();
  // 2 - 2 = 0: an item that wears down to exactly zero already counts as spoiled.
  Game().UpdateDurability(2.0f);
  EXPECT_EQ(spoiled, std::vector<std::string>{"fresh"});
}

// ---- scene start ----

TEST_F(TheGameTest, SceneStartRestoresSavedObjectsInTheFixedOrder) {
  std::vector<std::string>& calls = g_calls;
  calls.clear();
#define FK_TEST_SPAWN(kind)                                                                        \
  [](const std::string& uid, engine::Transform* parent) {                                          \
    ASSERT_NE(parent, nullptr);                                                                    \
    EXPECT_EQ(parent->gameObject().name(), "SaveFileSpawns");                                      \
    g_calls.push_back(std::string(kind) + " " + uid);                                              \
  }
  SetRestorer(RestoreKind::Constructions, {"test", FK_TEST_SPAWN("construction")});
  SetRestorer(RestoreKind::Characters, {"test", FK_TEST_SPAWN("character")});
  SetRestorer(RestoreKind::Plants, {"test", FK_TEST_SPAWN("plant")});
  SetRestorer(RestoreKind::SpawnedObjects, {"test", FK_TEST_SPAWN("object")});
  SetRestorer(RestoreKind::Items, {"test", FK_TEST_SPAWN("item")});
#undef FK_TEST_SPAWN
  SetRestorer(RestoreKind::Players,
              {"test", nullptr, nullptr, [](PlayerData& record, const std::string& scene) {
                 g_calls.push_back("players in " + scene + " at " +
                                   std::to_string(record.current_entry_index));
               }});
  SetRestorer(RestoreKind::Pets, {"test", nullptr, nullptr, [](PlayerData&, const std::string&) {
                                    g_calls.push_back("pets");
                                  }});

  PlayerData* record = PlayerData::NewGame("player");
  record->play_time = 5.0f;
  record->new_day = false;
  record->current_scene = "farm";
  record->current_entry_index = 2;
  std::string item = record->AddDroppedItem("apple", "farm", {}, 1, 5.0f)->uid;
  std::string spawned = record->AddSpawnedObject("rock", "farm", {}, {}, 1.0f)->uid;
  std::string plant = record->AddPlant("carrot", "farm", {}, {}, 0)->uid;
  std::string creature = record->AddCharacter("chicken", "farm", {}, {})->uid;
  std::string built = record->AddConstruction("campfire", "farm", {}, {}, 5.0f)->uid;
  record->GetPlayerCharacter(0)->pets.Set("pet1", std::make_shared<PlayerPetData>("dog", "pet1"));

  StartScene("farm");
  EXPECT_EQ(calls, (std::vector<std::string>{"construction " + built, "players in farm at 2",
                                             "pets", "character " + creature, "plant " + plant,
                                             "object " + spawned, "item " + item}));
  EXPECT_EQ(Record().current_scene, "farm");
}

TEST_F(TheGameTest, ANewGameStartsItsFirstDay) {
  std::vector<std::string> order;
  // The controller is created with the scene and raises these events while it starts. Listening
  // for the scene load is the way to reach it in time.
  engine::SceneManager::SceneLoaded().AddListener(Keeper(), [&](const std::string&, int) {
    Game().onStartNewGame.AddListener([&] { order.push_back("start new game"); });
    Game().onNewDay.AddListener(
        [&] { order.push_back("new day at " + std::to_string(int(Record().day_time))); });
  });
  // A morning other than the default 6 shows that the clock is set from the settings before the
  // new-day event is raised.
  Settings().start_day_time = 7.0f;
  StartScene("farm");
  EXPECT_EQ(order, (std::vector<std::string>{"start new game", "new day at 7"}));
  EXPECT_NEAR(Record().play_time, 0.01f + 1.0f / 60.0f, 1e-5f); // set at start, then one frame
  EXPECT_FALSE(Record().new_day);
  EXPECT_FALSE(Record().IsNewGame());
}

TEST_F(TheGameTest, EntryPlacementFacesAlongTheHorizontalOffset) {
  // The position is entry plus offset, (10, 0, 0) + (0, 1, 2). The facing is the offset without
  // its height, (0, 0, 2), brought to length one.
  auto p = TheGame::PlaceAtEntry(glm::vec3(10, 0, 0), glm::vec3(0, 1, 2));
  EXPECT_EQ(p.position, glm::vec3(10, 1, 2));
  EXPECT_TRUE(p.turn);
  EXPECT_EQ(p.facing, glm::vec3(0, 0, 1));
  // The horizontal part is only about 0.07 long, against 3 upwards.
  auto up = TheGame::PlaceAtEntry(glm::vec3(10, 0, 0), glm::vec3(0.05f, 3, 0.05f));
  EXPECT_FALSE(up.turn) << "an offset mostly upwards gives no direction";
}

// ---- day and scene changes ----

TEST_F(TheGameTest, GoingToTheNextDaySkipsToTheMorningSavesAndReloads) {
  // The skip is the way to the 6:00 morning: 6 - 2 = 4 hours after midnight, or 24 - 22 + 6 = 8 in
  // the evening.
  struct Case {
    float hour;
    int day;
    float want_skip;
    int want_day;
  };
  // 02:00 is after midnight: the day counter already turned, so the same
  // day number wakes up; 22:00 sleeps into the next day.
  const Case cases[] = {{2.0f, 2, 4.0f, 2}, {22.0f, 1, 8.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    StartScene("farm");
    Record().day = c.day;
    Record().day_time = c.hour;
    Record().new_day = false;
    std::vector<float> skipped;
    Game().onSkipTime.AddListener([&](float h) { skipped.push_back(h); });
    bool new_day = false;
    // The new day is raised by the reloaded scene's controller, which does not exist yet, so the
    // listener is attached when that scene loads.
    engine::SceneManager::SceneLoaded().AddListener(Keeper(), [&](const std::string&, int) {
      Game().onNewDay.AddListener([&] { new_day = true; });
    });

    Game().GoToNextDay();
    // The skip and the save happen within the call itself; only the reload waits for the fade.
    EXPECT_EQ(skipped, std::vector<float>{c.want_skip});
    EXPECT_TRUE(PlayerData::HasSave("player"));
    ASSERT_TRUE(FramesUntilNextScene());
    // The listener refers to this pass's new_day variable. Left in place, it would be called by
    // the next pass's scene start, after that variable is gone.
    engine::SceneManager::SceneLoaded().RemoveListeners(Keeper());
    EXPECT_EQ(SceneNav::GetCurrentScene(), "farm");
    EXPECT_EQ(Record().day, c.want_day);
    // The tolerance leaves room for the frames that run after waking; a full real second is below
    // 0.007 hours.
    EXPECT_NEAR(Record().day_time, 6.0f, 0.01f);
    EXPECT_TRUE(new_day) << "waking up starts the day";
    EXPECT_FALSE(Record().new_day);
  }
}

TEST_F(TheGameTest, ASecondTransitionDuringTheFadeDoesNothing) {
  StartScene("farm");
  std::vector<std::string> changes;
  // This event is static and outlives the controller, so the listener is tied to the fixture's
  // keeper.
  TheGame::beforeChangeScene.AddListener(Keeper(),
                                         [&](const std::string& s) { changes.push_back(s); });

  Game().TransitionToScene("forest", 3);
  Frames(30); // half the fade
  // Both requests come while the first is fading. Neither may replace its target or entry index,
  // nor add a second change event.
  Game().TransitionToScene("blank", 1);
  Game().TransitionToNextDay();
  EXPECT_EQ(Record().current_scene, "farm") << "nothing changes before the fade ends";
  ASSERT_TRUE(FramesUntilNextScene());
  EXPECT_EQ(changes, std::vector<std::string>{"forest"});
  EXPECT_EQ(SceneNav::GetCurrentScene(), "forest");
  EXPECT_EQ(Record().current_scene, "forest");
  EXPECT_EQ(Record().current_entry_index, 3);
  EXPECT_FALSE(Game().scene_transition) << "the new scene's controller starts fresh";
}

// Pausing stops game time, so a fade measured in game time would never finish. The fade takes
// about 60 frames, which leaves some slack within the 100.
TEST_F(TheGameTest, TheFadeRunsWhilePaused) {
  StartScene("farm");
  Game().Pause();
  Game().TransitionToNextDay();
  EXPECT_TRUE(FramesUntilNextScene(100));
}

TEST_F(TheGameTest, AnUnknownSceneIsLoggedAndIgnored) {
  StartScene("farm");
  engine::LogCapture log;
  Game().TransitionToScene("nowhere", 1);
  EXPECT_TRUE(log.Contains("Scene don't exist: nowhere"));
  EXPECT_FALSE(Game().scene_transition);
  // Longer than the 60-frame fade, so a transition started by mistake would have finished by now.
  Frames(90);
  EXPECT_EQ(SceneNav::GetCurrentScene(), "farm");
}

TEST_F(TheGameTest, GameOverOnceTheFirstPlayerIsDeadForTwoSeconds) {
  int shown = 0;
  StartScene("farm");
  Game().onGameOver.AddListener([&] { ++shown; });
  Game().ReportFirstPlayerDead();
  Frames(60); // 1 s
  Game().Pause();
  Frames(120); // paused time does not count
  Game().Unpause();
  Frames(59);
  EXPECT_EQ(shown, 0);
  Frames(3);
  EXPECT_EQ(shown, 1);
  float hour = Record().day_time;
  Frames(60);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(Record().day_time, hour) << "the controller's frame step has stopped";
}

// ---- saves ----

TEST_F(TheGameTest, SavingStoresThePlayersAndWhereTheyStand) {
  StartScene("farm");
  // The player characters keep their records' positions (none in this scene).
  Record().GetPlayerCharacter(0)->position = glm::vec3(1, 2, 3);
  std::vector<std::string> saved;
  Game().beforeSave.AddListener([&](const std::string& name) { saved.push_back(name); });
  Record().current_entry_index = 4;

  EXPECT_FALSE(Game().Save("bad/name"));
  EXPECT_FALSE(PlayerData::HasSave("bad/name"));
  EXPECT_TRUE(Game().Save("slot1"));
  EXPECT_EQ(saved, (std::vector<std::string>{"bad/name", "slot1"}));
  EXPECT_EQ(Record().current_entry_index, -1);
  EXPECT_EQ(Record().current_scene, "farm");
  EXPECT_EQ(glm::vec3(Record().GetPlayerCharacter(0)->position), glm::vec3(1, 2, 3));
  EXPECT_TRUE(PlayerData::HasSave("slot1"));
  EXPECT_EQ(PlayerData::GetLastSave(), "slot1");
}

TEST_F(TheGameTest, ASaveThatCannotBeWrittenIsAFailureThePlayerIsToldOf) {
  StartScene("farm");
  ASSERT_TRUE(Game().Save("slot1"));
  std::filesystem::create_directories(engine::DataFolder() / "blocked.furrowkin");
  PlayerNotice::Clear();
  EXPECT_FALSE(Game().Save("blocked"));
  EXPECT_EQ(PlayerData::GetLastSave(), "slot1");
  EXPECT_EQ(PlayerNotice::Take(), std::vector<std::string>{"Could not save the game \"blocked\""});
  EXPECT_TRUE(Game().Save()) << "the game still saves under its own name";
}

TEST_F(TheGameTest, LoadingASaveGoesToItsScene) {
  StartScene("farm");
  Game().TransitionToScene("forest", 0);
  ASSERT_TRUE(FramesUntilNextScene());
  // Nine is saved and then overwritten in memory, so reading 9 after the load proves that the
  // record came from the file.
  Record().day = 9;
  ASSERT_TRUE(Game().Save("journey"));
  Record().day = 1; // the game went on, unsaved
  // Back to the farm, so that arriving in the forest later is the work of the load.
  StartScene("farm");

  int loaded = 0;
  TheGame::afterLoad.AddListener(Keeper(), [&] { ++loaded; });
  // A name that leads out of the save folder is refused, and without raising afterLoad: the count
  // below is 1 after both calls.
  EXPECT_FALSE(TheGame::Load("../escape"));
  EXPECT_TRUE(TheGame::Load("journey"));
  EXPECT_EQ(loaded, 1);
  // The record is replaced within the call, while the scene follows after the fade.
  EXPECT_EQ(Record().day, 9);
  ASSERT_TRUE(FramesUntilNextScene());
  EXPECT_EQ(SceneNav::GetCurrentScene(), "forest");
}

TEST_F(TheGameTest, LoadingASaveWithoutAPlayableSceneStaysWhereThePlayerIs) {
  StartScene("farm");
  // Writes a save whose scene is not in the build list, then unloads it so that the farm starts
  // with a different record.
  PlayerData* unknown = PlayerData::NewGame("gone");
  unknown->current_scene = "demolished";
  unknown->play_time = 100.0f;
  PlayerData::Save("gone", unknown);
  PlayerData::Unload();
  StartScene("farm");

  // Covers a save with an unknown scene and a name with no save at all. Both calls succeed and put
  // a record of that name in place, log one line and leave the farm loaded.
  for (const char* name : {"gone", "never_saved"}) {
    engine::LogCapture log;
    EXPECT_TRUE(TheGame::Load(name));
    EXPECT_EQ(Record().filename, name) << "the record is replaced";
    EXPECT_EQ(log.Lines().size(), 1u) << name;
    // 90 frames are more than a fade needs, so no scene change is on its way.
    EXPECT_FALSE(FramesUntilNextScene(90)) << name;
    EXPECT_EQ(SceneNav::GetCurrentScene(), "farm");
  }
}

TEST_F(TheGameTest, NewGameReplacesTheRecordAndLoadsItsScene) {
  StartScene("farm");
  Record().day = 12;
  // Gives DeleteGame a real save to remove at the end, and shows that a new game under another
  // name does not need it gone.
  ASSERT_TRUE(Game().Save("player"));
  int created = 0;
  TheGame::afterNewGame.AddListener(Keeper(), [&] { ++created; });
  // An empty name is refused and raises no event, so the count below stays at one.
  EXPECT_FALSE(TheGame::NewGame("", "forest"));
  EXPECT_TRUE(TheGame::NewGame("fresh", "forest"));
  EXPECT_EQ(created, 1);
  // Day 12 belonged to the old record; the new one begins at day 1 as soon as the call returns,
  // before the forest has loaded.
  EXPECT_EQ(Record().day, 1);
  EXPECT_FALSE(PlayerData::HasSave("fresh")) << "nothing is written until the first save";
  ASSERT_TRUE(FramesUntilNextScene());
  EXPECT_EQ(SceneNav::GetCurrentScene(), "forest");

  TheGame::DeleteGame("player");
  EXPECT_FALSE(PlayerData::HasSave("player"));
}

} // namespace
} // namespace fk_test
