// Wild animals meeting the player by temperament, the view cone, a bird's
// flight, traps and lures.

#include "game/creatures/combat_fixture.h"

#include "game/actions/action_set_trap.h"
#include "game/creatures/animal_wild.h"
#include "game/creatures/bird.h"
#include "game/creatures/character.h"
#include "game/stations/trap.h"
#include "game/world/lure.h"
#include "game/world/selectable.h"

#include <gtest/gtest.h>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class WildTest : public CombatTest {
protected:
  // A wild animal at the origin facing +z, with `behavior`.
  static AnimalWild* Animal(AnimalBehavior behavior) {
    Character* mover = Creature("templates/wild", glm::vec3(0.0f));
    mover->transform().SetRotation(glm::quat(1, 0, 0, 0));
    auto* wild = mover->gameObject().GetComponent<AnimalWild>();
    wild->behavior = behavior;
    return wild;
  }
};

TEST_F(WildTest, EachTemperamentMeetsAnApproachingPlayer) {
  struct Case {
    AnimalBehavior behavior;
    AnimalState seen;     // after the player stood 3 m in front for a while
    AnimalState when_hit; // after the player then hit it
  };
  const Case cases[] = {
      {AnimalBehavior::None, AnimalState::Wander, AnimalState::Wander},
      {AnimalBehavior::Escape, AnimalState::Escape, AnimalState::Escape},
      {AnimalBehavior::PassiveEscape, AnimalState::Wander, AnimalState::Escape},
      {AnimalBehavior::PassiveDefense, AnimalState::Wander, AnimalState::Attack},
      {AnimalBehavior::Aggressive, AnimalState::Attack, AnimalState::Attack},
      {AnimalBehavior::VeryAggressive, AnimalState::Attack, AnimalState::Attack},
  };
  PlayerCharacter* player = Fighter(glm::vec3(0, 0, 3.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.behavior));
    player->Teleport(glm::vec3(0, 0, 3.0f));
    AnimalWild* wild = Animal(c.behavior);
    Run(3.0f); // a look every half second, then the reaction
    EXPECT_EQ(wild->GetState(), c.seen);
    Run(2.0f); // hits within 2 s of a state change bring no reaction
    wild->destruct->TakeDamage(player, 1);
    Run(0.1f);
    EXPECT_EQ(wild->GetState(), c.when_hit);
    if (c.behavior == AnimalBehavior::None) {
      EXPECT_FALSE(wild->IsMoving());
    }
    engine::GameObject::DestroyImmediate(&wild->gameObject());
    Frame(kStep);
  }
}

TEST_F(WildTest, APlayerBehindIsSeenOnlyWithinTheCloseRange) {
  PlayerCharacter* player = Fighter(glm::vec3(0, 0, -3.0f));
  AnimalWild* wild = Animal(AnimalBehavior::Escape);
  wild->detect_angle = 90.0f;
  wild->detect_360_range = 1.0f;
  wild->DetectThreat(wild->detect_range);
  EXPECT_EQ(wild->GetTarget(), nullptr) << "3 m straight behind";
  player->Teleport(glm::vec3(0, 0, -0.9f));
  wild->DetectThreat(wild->detect_range);
  EXPECT_EQ(wild->GetTarget(), &player->gameObject()) << "0.9 m behind";
}

TEST_F(WildTest, AnAttackerGivesUpAfterStrayingAndWalksBackUnlessVeryAggressive) {
  for (AnimalBehavior behavior : {AnimalBehavior::Aggressive, AnimalBehavior::VeryAggressive}) {
    SCOPED_TRACE(static_cast<int>(behavior));
    PlayerCharacter* player = Fighter(glm::vec3(0, 0, 3.0f));
    AnimalWild* wild = Animal(behavior);
    wild->wander = WanderBehavior::WanderNear;
    wild->wander_interval = 1000.0f;
    wild->action_duration = 1.0f;
    wild->wander_range = 4.0f;
    Run(3.0f);
    ASSERT_EQ(wild->GetState(), AnimalState::Attack);
    // The player runs far off; the animal chases past its home range.
    player->Teleport(glm::vec3(0, 0, 40.0f));
    Run(6.0f);
    if (behavior == AnimalBehavior::Aggressive)
      EXPECT_NE(wild->GetState(), AnimalState::Attack);
    else
      EXPECT_EQ(wild->GetState(), AnimalState::Attack);
    engine::GameObject::DestroyImmediate(&wild->gameObject());
    engine::GameObject::DestroyImmediate(&player->transform().Parent()->gameObject());
    Frame(kStep);
  }
}

TEST_F(WildTest, ALureDrawsEachWanderMoveCloser) {
  AnimalWild* wild = Animal(AnimalBehavior::PassiveEscape);
  engine::GameObject* bait = engine::GameObject::Create("Lure");
  bait->transform().SetPosition(glm::vec3(8, 0, 0));
  auto* lure = bait->AddComponent<Lure>();
  lure->range = 10.0f;
  ASSERT_EQ(Lure::GetNearestInRange(glm::vec3(0.0f)), lure);
  EXPECT_EQ(Lure::GetNearestInRange(glm::vec3(-5, 0, 0)), nullptr) << "out of its range";
  // Halved each move; reset once half would be 0.2 or less.
  const float interests[] = {8, 4, 2, 1, 0.5f, 0.25f, 8};
  for (float interest : interests) {
    EXPECT_FLOAT_EQ(wild->lure_interest, interest);
    glm::vec3 target = wild->FindWanderTarget();
    // Halfway to the lure within the interest, or at the lure once keen.
    glm::vec3 centre = interest < 4.0f ? glm::vec3(8, 0, 0) : glm::vec3(4, 0, 0);
    EXPECT_NEAR(glm::distance(target, centre), std::clamp(interest, 1.0f, wild->wander_range),
                0.01f);
  }
}

TEST_F(WildTest, ABirdFliesOffFromThePlayerAndLandsAgain) {
  Character* mover = Creature("templates/fight_bird", glm::vec3(0.0f));
  auto* bird = mover->gameObject().GetComponent<Bird>();
  Run(1.0f);
  ASSERT_EQ(bird->GetState(), BirdState::Sit);
  EXPECT_TRUE(bird->IsSitModelShown());
  PlayerCharacter* player = Fighter(glm::vec3(0, 0, 2.0f));
  (void)player;
  Run(1.0f);
  ASSERT_EQ(bird->GetState(), BirdState::Fly);
  EXPECT_FALSE(bird->colliders[0]->enabled()) << "nothing hits a bird in the air";
  Run(2.0f);
  EXPECT_GT(mover->transform().Position().y, 5.0f);
  player->Teleport(glm::vec3(0, 0, 30.0f));
  Run(8.0f); // past its time in the air, down again
  EXPECT_EQ(bird->GetState(), BirdState::Sit);
  EXPECT_LT(mover->transform().Position().y, 0.5f);
  EXPECT_TRUE(bird->colliders[0]->enabled());
}

TEST_F(WildTest, ATrapCatchesPreyOnceAndIsArmedAgain) {
  engine::GameObject* object = Place("templates/fight_snare", glm::vec3(0, 0, 3.0f));
  auto* trap = object->GetComponent<Trap>();
  Character* prey = Creature("templates/wild", glm::vec3(0.0f));
  prey->gameObject().GetComponent<AnimalWild>()->behavior = AnimalBehavior::None;
  Run(2.5f); // a fresh trap waits 2 s
  prey->MoveTo(glm::vec3(0, 0, 6.0f));
  Run(4.0f);
  ASSERT_FALSE(trap->IsActive());
  EXPECT_EQ(prey->GetDestructible()->hp, 70);
  // Walking over a sprung trap does nothing.
  prey->MoveTo(glm::vec3(0, 0, 0.0f));
  Run(3.0f);
  EXPECT_EQ(prey->GetDestructible()->hp, 70);

  ActionSetTrap set;
  Selectable* select = object->GetComponent<Selectable>();
  ASSERT_TRUE(set.CanDoAction(nullptr, select));
  set.DoAction(nullptr, select);
  EXPECT_TRUE(trap->IsActive());
  EXPECT_FALSE(set.CanDoAction(nullptr, select));
  trap->Trigger(prey);
  EXPECT_TRUE(trap->IsActive()) << "armed just now: it waits";
  Run(2.5f);
  trap->Trigger(prey);
  EXPECT_FALSE(trap->IsActive());
  EXPECT_EQ(prey->GetDestructible()->hp, 40);
}

} // namespace
} // namespace fk_creatures
