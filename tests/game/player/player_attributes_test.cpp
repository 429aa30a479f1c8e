#include "farmyard_fixture.h"
#include "game/actions/action_sleep.h"
#include "game/player/player_character_combat.h"

#include "game/core/player_character_data.h"
#include "game/data/attribute_data.h"
#include "game/data/level_data.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_inventory.h"

#include <gtest/gtest.h>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;

// ---- the record alone ----

class PlayerRecordTest : public FarmyardTest {
protected:
  // Fetches player 0 from the record on each call. The tests change it in place through the
  // reference.
  PlayerCharacterData& Player() { return *Record().GetPlayerCharacter(0); }
};

TEST_F(PlayerRecordTest, ATimedBonusIsReplacedOnlyByALongerOne) {
  struct Case {
    float running_time; // < 0: none running
    float add_duration, add_value;
    float time, value; // after
  };
  const std::vector<Case> cases = {
      {-1.0f, 2.0f, 3.0f, 2.0f, 3.0f}, // nothing running: stored
      {5.0f, 2.0f, 9.0f, 5.0f, 1.0f},  // shorter: ignored, even with a larger value
      {5.0f, 5.0f, 9.0f, 5.0f, 1.0f},  // as long: ignored
      {5.0f, 6.0f, 0.5f, 6.0f, 0.5f},  // longer: replaces, smaller value included
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    PlayerCharacterData& p = Player();
    // Clears what the row before left behind; a longer bonus still running would otherwise block
    // the one under test.
    p.RemoveTimedBonus(BonusType::SpeedBoost);
    if (cases[i].running_time >= 0.0f)
      p.AddTimedBonus(BonusType::SpeedBoost, 1.0f, cases[i].running_time);
    // The value comes before the duration in this call, while the rows of the table list the
    // duration first.
    p.AddTimedBonus(BonusType::SpeedBoost, cases[i].add_value, cases[i].add_duration);
    // Find gives a pointer to the stored entry, which is dereferenced at once. That holds because
    // each row has added at least one bonus by now.
    auto bonus = *p.timed_bonus_effects.Find(BonusType::SpeedBoost);
    EXPECT_FLOAT_EQ(bonus->time, cases[i].time) << i;
    EXPECT_FLOAT_EQ(p.GetTotalTimedBonus(BonusType::SpeedBoost), cases[i].value) << i;
  }
  // Time run out reads 0; the controller removes it.
  (*Player().timed_bonus_effects.Find(BonusType::SpeedBoost))->time = 0.0f;
  EXPECT_FLOAT_EQ(Player().GetTotalTimedBonus(BonusType::SpeedBoost), 0.0f);
  TheGame* game = engine::GameObject::Create("Game")->AddComponent<TheGame>();
  // A small step is enough: the bonus already stands at 0, so the controller's pass removes the
  // entry that until now merely read as zero.
  game->UpdateDurability(0.1f);
  EXPECT_FALSE(Player().timed_bonus_effects.ContainsKey(BonusType::SpeedBoost));
}

TEST_F(PlayerRecordTest, AttributesCountersUnlocksAndPets) {
  PlayerCharacterData& p = Player();
  // An attribute that was never stored reads as 0 without being created.
  EXPECT_FALSE(p.HasAttribute(AttributeType::Thirst));
  EXPECT_FLOAT_EQ(p.GetAttributeValue(AttributeType::Thirst), 0.0f);
  p.AddAttributeValue(AttributeType::Thirst, 130.0f, 100.0f); // absent: stores the value, clamped
  EXPECT_FLOAT_EQ(p.GetAttributeValue(AttributeType::Thirst), 100.0f);
  // 100 - 250 would be -150, and the stored value stops at 0.
  p.AddAttributeValue(AttributeType::Thirst, -250.0f, 100.0f);
  EXPECT_FLOAT_EQ(p.GetAttributeValue(AttributeType::Thirst), 0.0f);

  // A count that comes back to zero (2 - 2) loses its entry, so the map holds no zero counts after
  // such a change.
  p.AddCraftCount("soup", 2);
  p.AddCraftCount("soup", -2);
  EXPECT_FALSE(p.crafted_count.ContainsKey("soup"));
  EXPECT_EQ(p.GetCraftCount("soup"), 0);
  // An empty id is ignored and creates no entry.
  p.AddCraftCount("", 3);
  EXPECT_TRUE(p.crafted_count.Empty());
  p.AddKillCount("wolf", 1);
  p.AddKillCount("wolf", 1);
  EXPECT_EQ(p.GetKillCount("wolf"), 2);
  p.ResetKillCount();
  EXPECT_EQ(p.GetKillCount("wolf"), 0);

  // The empty id is not stored, which is why the count below is 1 and not 2.
  p.UnlockID("");
  p.UnlockID("fence");
  EXPECT_TRUE(p.IsIDUnlocked("fence"));
  EXPECT_EQ(p.unlocked_ids.Count(), 1);
  p.RemoveUnlockedID("fence");
  EXPECT_FALSE(p.IsIDUnlocked("fence"));

  // Pets are keyed by their uid, so adding the same uid again replaces the kind and does not make
  // a second pet.
  p.AddPet("dog_uid", "dog");
  p.AddPet("dog_uid", "wolf");
  EXPECT_EQ(p.pets.Count(), 1);
  EXPECT_EQ((*p.pets.Find("dog_uid"))->pet_id, "wolf");
  p.RemovePet("dog_uid");
  EXPECT_TRUE(p.pets.Empty());
}

TEST_F(PlayerRecordTest, LevelsStepThroughTheDefinedTrack) {
  PlayerCharacterData& p = Player();
  // A track the player has not touched yet reads as level 1 with no experience.
  EXPECT_EQ(p.GetLevel("farming"), 1);
  EXPECT_EQ(p.GetXP("farming"), 0);
  p.GainLevel("farming");
  EXPECT_EQ(p.GetLevel("farming"), 2);
  EXPECT_EQ(p.GetXP("farming"), 10); // raised to what the level needs
  // Goes from level 2 straight to 4, without a separate gain for the level between.
  p.SetLevel("farming", 4);
  EXPECT_EQ(p.GetLevel("farming"), 4);
  p.GainLevel("farming"); // the highest level: nothing more
  EXPECT_EQ(p.GetLevel("farming"), 4);
  p.SetLevel("farming", 9); // beyond the track is its highest level: no change
  EXPECT_EQ(p.GetLevel("farming"), 4);
  // A track without definitions never moves.
  p.GainLevel("fishing");
  // Without definitions there is no next level to step to, so the track stays at the default of 1.
  EXPECT_EQ(p.GetLevel("fishing"), 1);
}

// ---- the component on a character in the yard ----

class PlayerAttributesTest : public FarmyardTest {
protected:
  // The yard is started before the character is spawned, and the component is taken from that same
  // character, so values read through it and through the player's record agree.
  void SetUp() override {
    FarmyardTest::SetUp();
    StartYard();
    player_ = SpawnPlayer();
    attributes_ = player_->gameObject().GetComponent<PlayerCharacterAttribute>();
  }
  // Real seconds; the yard runs one game hour a second.
  void Hours(float hours) { Frames(static_cast<int>(hours * 60.0f + 0.5f)); }
  // Reads through the component, as game code would, and not from the record.
  float Value(AttributeType type) const { return attributes_->GetAttributeValue(type); }

  PlayerCharacter* player_ = nullptr;
  PlayerCharacterAttribute* attributes_ = nullptr;
};

TEST_F(PlayerAttributesTest, StartValuesAndRatesPerGameHour) {
  EXPECT_NEAR(Value(AttributeType::Health), 100.0f, 0.01f);
  // The margin of 0.5 leaves room for the little time that may pass while the character is
  // spawned.
  EXPECT_NEAR(Value(AttributeType::Hunger), 50.0f, 0.5f);
  Hours(2.0f);
  // Two hours at -10 take hunger from 50 to 30, and two at -5 take energy from its start of 80 to
  // 70.
  EXPECT_NEAR(Value(AttributeType::Hunger), 30.0f, 0.5f); // -10 an hour
  EXPECT_NEAR(Value(AttributeType::Energy), 70.0f, 0.5f); // -5 an hour
  // A timed bonus to the rate adds to it.
  player_->Data()->AddTimedBonus(BonusType::HungerUp, 10.0f, 5.0f);
  float before = Value(AttributeType::Hunger);
  Hours(1.0f);
  // The bonus of +10 cancels the rate of -10, so hunger stands still. Its duration of 5 is longer
  // than the hour measured here.
  EXPECT_NEAR(Value(AttributeType::Hunger), before, 0.5f);
  // Pausing stops everything.
  TheGame::Get()->Pause();
  before = Value(AttributeType::Energy);
  Hours(1.0f);
  // Compared exactly, without a margin, because a single paused frame that still applied its rate
  // would already be an error.
  EXPECT_FLOAT_EQ(Value(AttributeType::Energy), before);
}

TEST_F(PlayerAttributesTest, MaximumsCarryEquipmentBonusesAndUndefinedAttributesDoNothing) {
  EXPECT_FLOAT_EQ(attributes_->GetAttributeMax(AttributeType::Health), 100.0f);
  player_->GetEquipData()->EquipItem(EquipSlot::Head, "hat", 0.0f, "hat");
  // The hat adds 20 to the base maximum of 100. The 50 points added next would give 150 and are
  // held at the raised limit.
  EXPECT_FLOAT_EQ(attributes_->GetAttributeMax(AttributeType::Health), 120.0f);
  attributes_->AddAttribute(AttributeType::Health, 50.0f);
  EXPECT_FLOAT_EQ(Value(AttributeType::Health), 120.0f);

  // Thirst is not defined for this character: its maximum falls back to 100, and adding or setting
  // it writes nothing into the record.
  EXPECT_FLOAT_EQ(attributes_->GetAttributeMax(AttributeType::Thirst), 100.0f);
  attributes_->AddAttribute(AttributeType::Thirst, 10.0f);
  attributes_->SetAttribute(AttributeType::Thirst, 10.0f);
  EXPECT_FALSE(player_->Data()->HasAttribute(AttributeType::Thirst));

  attributes_->SetAttribute(AttributeType::Energy, 3.0f);
  // Goes back to the start value of 80, not to zero or to the value before the change.
  attributes_->ResetAttribute(AttributeType::Energy);
  EXPECT_FLOAT_EQ(Value(AttributeType::Energy), 80.0f);
}

TEST_F(PlayerAttributesTest, EmptyAttributesSlowWeakenAndDrainHealth) {
  attributes_->SetAttribute(AttributeType::Hunger, 0.0f);
  Hours(1.0f);
  // One hour with no hunger left costs 24 health: 100 - 24 = 76.
  EXPECT_NEAR(Value(AttributeType::Health), 76.0f, 0.5f); // 24 an hour
  EXPECT_TRUE(attributes_->IsDepletingHP());
  EXPECT_FLOAT_EQ(attributes_->GetSpeedMult(), 0.5f);
  EXPECT_FLOAT_EQ(attributes_->GetAttackMult(), 0.5f);
  // The penalty reaches walking as well, since the movement speed is the base speed times this
  // multiplier.
  EXPECT_FLOAT_EQ(player_->GetMoveSpeed(), player_->move_speed * 0.5f);
  // Two empty attributes multiply their penalties.
  attributes_->SetAttribute(AttributeType::Energy, 0.0f);
  Frame();
  // Both penalties are 0.5, so together they give 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(attributes_->GetSpeedMult(), 0.25f);
  // A multiplier of 0 stops at the floor.
  Asset<AttributeData>("attributes/energy")->deplete_move_mult = 0.0f;
  Frame();
  // 0.5 x 0 would stop the character completely, so the result is held at 0.01.
  EXPECT_FLOAT_EQ(attributes_->GetSpeedMult(), 0.01f);
  // Eating refills and the penalties go.
  attributes_->AddAttribute(AttributeType::Hunger, 40.0f);
  attributes_->AddAttribute(AttributeType::Energy, 40.0f);
  Frame();
  // Both attributes are above zero again, so the drain ends and the speed returns to its full
  // value within one frame.
  EXPECT_FALSE(attributes_->IsDepletingHP());
  EXPECT_FLOAT_EQ(attributes_->GetSpeedMult(), 1.0f);
}

TEST_F(PlayerAttributesTest, NoHealthLeftKillsTheCharacter) {
  int kills = 0;
  auto* combat = player_->gameObject().GetComponent<PlayerCharacterCombat>();
  ASSERT_NE(combat, nullptr) << "the avatar template carries the combat";
  combat->onDeath.AddListener([&kills] { ++kills; });
  attributes_->SetAttribute(AttributeType::Hunger, 0.0f);
  attributes_->SetAttribute(AttributeType::Health, 10.0f);
  Hours(0.3f);
  EXPECT_EQ(kills, 0);
  Hours(0.3f);
  EXPECT_EQ(kills, 1) << "once only";
  EXPECT_TRUE(player_->IsDead());
  EXPECT_LT(Value(AttributeType::Health), 0.01f);
}

// Without a combat component nothing kills the character: its attributes
// keep running at an empty health (a bed still restores them).
TEST_F(PlayerAttributesTest, ACharacterWithoutCombatLivesOnAtZeroHealth) {
  engine::GameObject::Destroy(player_->gameObject().GetComponent<PlayerCharacterCombat>());
  Frame();
  ASSERT_EQ(player_->gameObject().GetComponent<PlayerCharacterCombat>(), nullptr);
  attributes_->SetAttribute(AttributeType::Health, 0.0f);
  attributes_->SetAttribute(AttributeType::Energy, 50.0f);
  ActionSleep bed;
  SleepEffect effect;
  effect.speed_mult = 1.0f;
  effect.energy = 30.0f;
  player_->Sleep(&bed, effect);
  float energy = Value(AttributeType::Energy);
  Hours(1.0f);
  EXPECT_FALSE(player_->IsDead());
  EXPECT_NEAR(Value(AttributeType::Energy), energy + 30.0f - 5.0f, 0.5f)
      << "sleep gains still come";
}

TEST_F(PlayerAttributesTest, ACharacterWithoutHealthDiesOnItsFirstFrame) {
  int kills = 0;
  PlayerCharacter* player = CreatePlayer(glm::vec3(0.0f), 7);
  if (auto* combat = player->gameObject().GetComponent<PlayerCharacterCombat>())
    combat->onDeath.AddListener([&kills] { ++kills; });
  auto* attributes = player->gameObject().GetComponent<PlayerCharacterAttribute>();
  attributes->attributes = {Asset<AttributeData>("attributes/hunger")};
  Wake(player);
  Frame();
  EXPECT_EQ(kills, 1);
}

TEST_F(PlayerAttributesTest, ExperienceRaisesSeveralLevelsAtOnceAndLearnsTheirCrafts) {
  int gained = 0;
  attributes_->onGainLevel.AddListener([&gained] { ++gained; });
  attributes_->GainXP("farming", 0); // nothing for no experience
  // Gaining nothing must not even create an entry for the track.
  EXPECT_EQ(player_->Data()->levels.Count(), 0);
  attributes_->GainXP("farming", 35);
  // 35 points pass the thresholds of levels 2 and 3 in one call, and the event fires once for each
  // level.
  EXPECT_EQ(attributes_->GetLevel("farming"), 3);
  EXPECT_EQ(gained, 2);
  EXPECT_TRUE(player_->Data()->IsIDUnlocked("soup")); // level 3 teaches soup
  attributes_->GainXP("farming", 500);
  EXPECT_EQ(attributes_->GetLevel("farming"), 4); // the highest level
  // The 500 points bring only one more level, as the track ends at 4, but the experience itself is
  // kept in full: 35 + 500 = 535.
  EXPECT_EQ(gained, 3);
  EXPECT_EQ(attributes_->GetXP("farming"), 535);
  // The current level's bonus counts, not those of the levels below.
  EXPECT_FLOAT_EQ(player_->Data()->GetLevelBonusValue(BonusType::HealthMax, nullptr), 10.0f);
  // The level bonus of 10 raises the maximum from 100 to 110.
  EXPECT_FLOAT_EQ(attributes_->GetAttributeMax(AttributeType::Health), 110.0f);
}

TEST_F(PlayerAttributesTest, ANewDayRestoresHealthAndEnergy) {
  attributes_->SetAttribute(AttributeType::Health, 20.0f);
  attributes_->SetAttribute(AttributeType::Energy, 20.0f);
  attributes_->SetAttribute(AttributeType::Hunger, 20.0f);
  // Fires the event directly instead of running the clock to the next day. Health and energy are
  // refilled, while hunger stays where it was.
  TheGame::Get()->onNewDay.Invoke();
  EXPECT_FLOAT_EQ(Value(AttributeType::Health), 100.0f);
  EXPECT_FLOAT_EQ(Value(AttributeType::Energy), 80.0f);
  EXPECT_FLOAT_EQ(Value(AttributeType::Hunger), 20.0f);
}

TEST_F(PlayerAttributesTest, LoadedValuesStayAsSaved) {
  attributes_->SetAttribute(AttributeType::Hunger, 12.0f);
  // Pausing first keeps hunger from dropping further around the reload.
  TheGame::Get()->Pause();
  SaveAndReload();
  PlayerCharacter* again = SpawnPlayer();
  // The saved 12 has to win over the start value of 50, which would show up here if a loaded
  // character were set up like a new one.
  EXPECT_NEAR(again->gameObject().GetComponent<PlayerCharacterAttribute>()->GetAttributeValue(
                  AttributeType::Hunger),
              12.0f, 1.0f);
}

} // namespace
} // namespace fk_test
