#include "game/core/the_game.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "game/core/asset_data.h"
#include "game/core/game_data.h"
#include "game/core/player_data.h"
#include "game/core/player_notice.h"
#include "game/core/save_tool.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_audio.h"
#include "game/core/weather_system.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>
#include <vector>

namespace Furrowkin {

FK_COMPONENT(TheGame)

namespace {

constexpr int kTargetFrameRate = 120;
constexpr float kDeathDelay = 2.0f;     // real seconds before the game-over screen
constexpr float kTransitionFade = 1.0f; // seconds of black before a scene or day change
constexpr float kMusicVolume = 0.4f;
constexpr float kAutoSleepMargin = 0.5f; // bedtime this close to the start of day is off
constexpr float kNewGamePlayTime = 0.01f;

// The definitions a walk over thousands of record entries keeps asking for:
// a farm holds many entries of a few kinds, so the last kinds found are
// compared by name before the catalogue is searched. Lives for one walk (the
// names it keeps belong to the entries walked).
template <typename Data> class RecentDefinitions {
public:
  const Data* Get(const std::string& id) {
    for (size_t i = 0; i < count_; ++i)
      if (recent_[i].id == id) return recent_[i].data;
    const Data* data = Data::Get(id);
    recent_[next_] = {id, data};
    next_ = (next_ + 1) % kSize;
    count_ = std::min(count_ + 1, kSize);
    return data;
  }

private:
  static constexpr size_t kSize = 8;
  struct Found {
    std::string_view id;
    const Data* data = nullptr;
  };
  std::array<Found, kSize> recent_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

const std::string& IdOf(const DroppedItemData& item) {
  return item.item_id;
}
const std::string& IdOf(const BuiltConstructionData& built) {
  return built.construction_id;
}

// Keys of a map, so that the map can change while they are walked.
template <typename Map> std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.key);
  return keys;
}

void RestoreEach(RestoreKind kind, const std::vector<std::string>& uids,
                 engine::Transform* parent) {
  auto restore = SceneRestorers::Get(kind).restore;
  if (!restore) return;
  for (const std::string& uid : uids) restore(uid, parent);
}

void RemoveEach(RestoreKind kind, const std::vector<std::string>& uids) {
  auto remove = SceneRestorers::Get(kind).remove;
  if (!remove) return;
  for (const std::string& uid : uids) remove(uid);
}

} // namespace

// ---- lifecycle ----

void TheGame::Awake() {
  instance_ = engine::Handle<TheGame>(this);
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  engine::Time::SetGamePaused(false);
  PlayerData::LoadLast();
}

void TheGame::Start() {
  // Awake made a record current; a menu may have unloaded it since.
  PlayerData* record = PlayerData::Get();
  if (!record) record = PlayerData::LoadLast();

  engine::GameObject* spawns = engine::GameObject::Create("SaveFileSpawns");
  const std::string scene = SceneNav::GetCurrentScene();
  RestoreSavedObjects(*record, scene, &spawns->transform());
  record->current_scene = scene;

  // The black panel fades away by itself as its scene starts.

  if (record->IsNewGame()) {
    record->play_time = kNewGamePlayTime;
    record->new_day = true;
    onStartNewGame.Invoke();
  }
  StartDay(*record);
}

// The order is fixed (the order of RestoreKind): constructions first (players
// and creatures may stand on them), then the players and the pets beside
// them, then creatures, plants, spawned objects and dropped items.
void TheGame::RestoreSavedObjects(PlayerData& record, const std::string& scene,
                                  engine::Transform* parent) {
  RestoreEach(RestoreKind::Constructions, KeysOf(record.built_constructions), parent);
  if (auto place = SceneRestorers::Get(RestoreKind::Players).place) place(record, scene);
  if (auto place = SceneRestorers::Get(RestoreKind::Pets).place) place(record, scene);
  RestoreEach(RestoreKind::Characters, KeysOf(record.trained_characters), parent);
  RestoreEach(RestoreKind::Plants, KeysOf(record.sowed_plants), parent);
  RestoreEach(RestoreKind::SpawnedObjects, KeysOf(record.spawned_objects), parent);
  RestoreEach(RestoreKind::Items, KeysOf(record.dropped_items), parent);
}

void TheGame::StartDay(PlayerData& record) {
  if (!record.new_day) return;
  record.new_day = false;
  record.day_time = GameData::Get().start_day_time;
  onNewDay.Invoke();
}

void TheGame::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
  // Pausing belongs to the controller's scene; the next scene starts running.
  engine::Time::SetGamePaused(false);
}

// ---- look-up ----

TheGame* TheGame::Get() {
  return instance_.Get();
}

TheGame* TheGame::Find() {
  if (TheGame* game = instance_.Get()) return game;
  TheGame* found = engine::GameObject::FindObjectOfType<TheGame>();
  if (found) instance_ = engine::Handle<TheGame>(found);
  return found;
}

bool TheGame::IsMobile() {
  return mobile_;
}
void TheGame::SetMobile(bool mobile) {
  mobile_ = mobile;
}

// ---- pause ----

void TheGame::RaisePause(bool paused) {
  engine::Time::SetGamePaused(IsPaused());
  onPause.Invoke(paused);
}

void TheGame::Pause() {
  paused_by_player = true;
  RaisePause(true);
}

void TheGame::Unpause() {
  paused_by_player = false;
  RaisePause(paused_by_script);
}

void TheGame::PauseScripts() {
  paused_by_script = true;
  RaisePause(true);
}

void TheGame::UnpauseScripts() {
  paused_by_script = false;
  RaisePause(paused_by_player);
}

// ---- every frame ----

void TheGame::Update() {
  if (IsPaused()) return;
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  const float delta = engine::Time::DeltaTime();

  if (first_player_dead_) {
    death_timer += delta;
    if (death_timer > kDeathDelay) {
      // Once: the controller's frame step stops for the rest of this scene.
      SetEnabled(false);
      onGameOver.Invoke();
    }
  }

  game_speed = speed_multiplier * GameData::Get().game_time_mult;
  game_speed_per_sec = game_speed / 3600.0f;
  UpdateClock(*record, delta);
  record->play_time += delta;
  UpdateMusic();
  UpdateDurability(game_speed_per_sec * delta);
  UpdateAutoSleep(*record);
}

// Midnight by itself only turns the day counter: the start-of-day step
// belongs to waking up (a time skip or the day transition).
void TheGame::UpdateClock(PlayerData& record, float delta) {
  record.day_time += game_speed_per_sec * delta;
  if (record.day_time >= 24.0f) {
    record.day += 1;
    record.day_time = 0.0f;
  }
}

void TheGame::UpdateMusic() {
  const std::vector<std::string>& playlist = AssetData::Get().music_playlist;
  if (playlist.empty() || TheAudio::IsGameMusicPlaying()) return;
  const std::string& track = playlist[engine::Random::Range(0, int(playlist.size()))];
  TheAudio::PlayGameMusic(track, kMusicVolume);
}

void TheGame::UpdateAutoSleep(const PlayerData& record) {
  const float start = GameData::Get().start_day_time;
  const float sleep = GameData::Get().auto_sleep_time;
  const float hour = record.day_time;
  if (sleep > start + kAutoSleepMargin) {
    if (hour > sleep) TransitionToNextDay(); // bedtime in the evening
  } else if (start > sleep + kAutoSleepMargin) {
    if (sleep < hour && hour < start) TransitionToNextDay(); // bedtime after midnight
  }
}

// ---- clock ----

float TheGame::GetTimestamp() const {
  const PlayerData* record = PlayerData::Get();
  return record ? record->day_time + float(record->day) * 24.0f : 0.0f;
}

bool TheGame::IsNight() const {
  const PlayerData* record = PlayerData::Get();
  if (!record) return false;
  const GameData& data = GameData::Get();
  return record->day_time >= data.end_day_time || record->day_time < data.start_day_time;
}

bool TheGame::IsWeather(const std::string& effect_id) const {
  return WeatherSystem::HasWeatherEffect(effect_id);
}

void TheGame::SkipTime(float skipped_time) {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  record->day_time += skipped_time;
  if (record->day_time >= 24.0f) {
    record->new_day = true;
    while (record->day_time >= 24.0f) {
      record->day_time -= 24.0f;
      record->day += 1;
    }
  }
  UpdateDurability(skipped_time);
  onSkipTime.Invoke(skipped_time);
}

void TheGame::UpdateDurability(float game_hours) {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  // Dropped items of every scene age; only those lying in this one spoil now,
  // the others when their scene is next played.
  RefreshAging(aging_items_, *record, record->dropped_items, [](const ItemData& data) {
    return data.durability_type == DurabilityType::Spoilage || data.HasDurability();
  });
  std::vector<std::string> spoiled;
  for (auto& [uid, item, data] : aging_items_.entries) {
    if (data->durability_type == DurabilityType::Spoilage) item->durability -= game_hours;
    if (data->HasDurability() && item->durability <= 0.0f) spoiled.push_back(uid);
  }
  RemoveEach(RestoreKind::Items, spoiled);

  AgeInventories(*record, game_hours);

  auto wears = [](const ConstructionData& data) {
    return data.durability_type == DurabilityType::UsageTime ||
           data.durability_type == DurabilityType::Spoilage;
  };
  RefreshAging(aging_constructions_, *record, record->built_constructions,
               [&](const ConstructionData& data) { return wears(data) || data.HasDurability(); });
  std::vector<std::string> worn_out;
  for (auto& [uid, built, data] : aging_constructions_.entries) {
    if (wears(*data)) built->durability -= game_hours;
    if (data->HasDurability() && built->durability <= 0.0f) worn_out.push_back(uid);
  }
  RemoveEach(RestoreKind::Constructions, worn_out);

  for (auto& [player_id, character] : record->player_characters) {
    std::vector<BonusType> expired;
    for (auto& [type, bonus] : character->timed_bonus_effects) {
      bonus->time -= game_hours;
      if (bonus->time <= 0.0f) expired.push_back(type);
    }
    for (BonusType type : expired) character->timed_bonus_effects.Remove(type);
  }

  const std::string scene = SceneNav::GetCurrentScene();
  std::vector<std::string> regrown;
  for (auto& [uid, regrowth] : record->world_regrowth) {
    regrowth->time -= game_hours;
    if (regrowth->time <= 0.0f && regrowth->scene == scene) regrown.push_back(uid);
  }
  // Without a regrowth system in the build the entries wait rather than vanish.
  auto regrow = SceneRestorers::Get(RestoreKind::Regrowth).restore;
  if (!regrow) return;
  for (const std::string& uid : regrown) {
    // The entry's own record tells where and what grows back.
    if (record->GetWorldRegrowth(uid)) regrow(uid, nullptr);
    record->RemoveWorldRegrowth(uid);
  }
}

// The list is rebuilt when the record's list changed since: its Version
// counts every add, replace and removal, and a record read in place of the
// old one (even at the same address) has other entries than the first one
// kept here, which stays alive with the list. Entries without a definition,
// or whose definition never ages (`ages`), are left out.
template <typename Entry, typename Data, typename Map, typename Ages>
void TheGame::RefreshAging(AgingList<Entry, Data>& list, const PlayerData& record, const Map& map,
                           Ages&& ages) {
  if (list.record == record.Serial() && list.version == map.Version()) return;
  list.record = record.Serial();
  list.version = map.Version();
  list.entries.clear();
  RecentDefinitions<Data> definitions;
  for (const auto& [uid, entry] : map) {
    const Data* data = entry ? definitions.Get(IdOf(*entry)) : nullptr;
    if (data && ages(*data)) list.entries.push_back({uid, entry, data});
  }
}

// Each inventory ages its own slots: tools worn while equipped, food spoiling
// everywhere, spent stacks turned into their container item.
void TheGame::AgeInventories(PlayerData& record, float game_hours) {
  for (auto& [uid, inventory] : record.inventories)
    if (inventory) inventory->UpdateAllDurability(game_hours);
}

// ---- day and scene changes ----

void TheGame::TransitionToScene(const std::string& scene, int entry_index) {
  if (scene_transition) return;
  if (!SceneNav::DoSceneExist(scene)) {
    engine::LogWarning("Scene don't exist: " + scene);
    return;
  }
  scene_transition = true;
  onFadeToBlack.Invoke();
  StartRoutine(SceneTransitionRoutine(scene, entry_index));
}

engine::Routine TheGame::SceneTransitionRoutine(std::string scene, int entry_index) {
  co_await engine::Wait(kTransitionFade);
  GoToScene(scene, entry_index);
}

void TheGame::GoToScene(const std::string& scene, int entry_index) {
  if (scene.empty()) return;
  if (PlayerData* record = PlayerData::Get()) {
    record->current_scene = scene;
    record->current_entry_index = entry_index;
  }
  beforeChangeScene.Invoke(scene);
  SceneNav::GoTo(scene);
}

void TheGame::TransitionToNextDay() {
  if (scene_transition) return;
  scene_transition = true;
  onFadeToBlack.Invoke();
  StartRoutine(NextDayRoutine(this));
}

engine::Routine TheGame::NextDayRoutine(TheGame* game) {
  co_await engine::Wait(kTransitionFade); // engine time: the pause flags do not hold it
  game->GoToNextDay();
}

void TheGame::GoToNextDay() {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  const float start = GameData::Get().start_day_time;
  // A sleep before dawn ends the same morning; a sleep after it, the next one.
  float skip = start - record->day_time;
  if (record->day_time > start) skip += 24.0f;
  SkipTime(skip);
  // Waking up starts a new day even when the skip did not cross midnight (the
  // clock already did, after an automatic bedtime past midnight).
  record->new_day = true;
  Save();
  SceneNav::RestartLevel();
}

// ---- saves ----

bool TheGame::Save() {
  const PlayerData* record = PlayerData::Get();
  return record && Save(record->filename);
}

bool TheGame::Save(const std::string& filename) {
  PlayerData* record = PlayerData::Get();
  if (!record) return false;
  // The player characters keep their records' positions current (and write
  // them again on beforeSave). Loading this save places the players where they stand now.
  record->current_scene = SceneNav::GetCurrentScene();
  record->current_entry_index = -1;
  beforeSave.Invoke(filename);
  if (PlayerData::Save(filename, record)) return true;
  PlayerNotice::Post(engine::Tr("Could not save the game \"{0}\"", {filename}));
  return false;
}

bool TheGame::Load() {
  return Load(PlayerData::GetLastSave());
}

bool TheGame::Load(const std::string& filename) {
  if (!SaveTool::IsValidFilename(filename)) return false;
  PlayerData* record = nullptr;
  if (PlayerData::HasSave(filename)) {
    // A save that is there but cannot be read leaves the game as it is: the
    // player keeps playing the record they had, and the caller says so.
    if (!PlayerData::LoadReplacing(filename)) {
      engine::LogWarning("The save " + filename + " could not be loaded; the game goes on");
      return false;
    }
    record = PlayerData::Get();
  } else {
    PlayerData::Unload();
    record = PlayerData::AutoLoad(filename);
  }
  afterLoad.Invoke();
  LoadSceneOrStay(record->current_scene, "save " + filename);
  return true;
}

bool TheGame::NewGame() {
  return NewGame(PlayerData::GetLastSave(), SceneNav::GetCurrentScene());
}

bool TheGame::NewGame(const std::string& filename, const std::string& scene) {
  if (!SaveTool::IsValidFilename(filename)) return false;
  PlayerData::NewGame(filename);
  afterNewGame.Invoke();
  LoadSceneOrStay(scene, "new game " + filename);
  return true;
}

void TheGame::DeleteGame(const std::string& filename) {
  PlayerData::Delete(filename);
}

// A save from a scene that is gone from the build (or one never played)
// keeps the player where they are rather than loading nothing.
void TheGame::LoadSceneOrStay(const std::string& scene, const std::string& why) {
  if (scene.empty()) {
    engine::LogWarning("No scene to load for " + why + "; staying in " +
                       SceneNav::GetCurrentScene());
    return;
  }
  if (!SceneNav::DoSceneExist(scene)) {
    engine::LogWarning("Scene don't exist: " + scene);
    return;
  }
  SceneNav::GoTo(scene);
}

TheGame::EntryPlacement TheGame::PlaceAtEntry(glm::vec3 zone_position, glm::vec3 entry_offset) {
  EntryPlacement placement;
  placement.position = zone_position + entry_offset;
  glm::vec3 flat(entry_offset.x, 0.0f, entry_offset.z);
  float length = glm::length(flat);
  if (length > 0.1f) {
    placement.turn = true;
    placement.facing = flat / length;
  }
  return placement;
}

} // namespace Furrowkin
