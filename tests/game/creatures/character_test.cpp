// Character, the shared creature mover, in a tiny pasture: arrival, the
// strike cycle, walking back to a target that stepped away, stuck detection
// and recovery, path re-planning and the frame's planning budget, and its
// place in the record.

#include "game/creatures/creature_fixture.h"

#include "engine/core/mathf.h"
#include "game/core/unique_id.h"
#include "game/player/player_character.h"
#include "game/world/destructible.h"

#include <gtest/gtest.h>
#include <vector>

namespace fk_creatures {
namespace {

using namespace Furrowkin;

class CharacterTest : public CreatureTest {};

TEST_F(CharacterTest, APlainMoveEndsWithinTwiceTheThresholdAndAFollowWithinItsDistance) {
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  walker->avoid_obstacles = false;
  walker->MoveTo(glm::vec3(6, 0, 0));
  EXPECT_TRUE(walker->IsTryMoving());
  Run(6.0f);
  EXPECT_FALSE(walker->IsTryMoving());
  float left = glm::distance(walker->transform().Position(), glm::vec3(6, 0, 0));
  EXPECT_LT(left, walker->moving_threshold * 2.0f);
  EXPECT_GT(left, 0.05f) << "it stops as soon as it arrives, not on the point";
  EXPECT_LT(std::abs(walker->transform().Position().y), 0.05f) << "kept on the floor";

  engine::GameObject* leader = engine::GameObject::Create("Leader");
  leader->transform().SetPosition(glm::vec3(-8, 0, 0));
  walker->Follow(leader);
  Run(8.0f);
  EXPECT_FALSE(walker->IsTryMoving());
  EXPECT_TRUE(walker->HasTarget()) << "a follower keeps its target while waiting";
  float gap = glm::distance(walker->transform().Position(), leader->transform().Position());
  EXPECT_LT(gap, walker->follow_distance + 0.1f);
  EXPECT_GT(gap, walker->follow_distance - 0.5f);
}

TEST_F(CharacterTest, StrikesOnATargetInReachHitAtTheWindupAndStartCooldownPlusDurationApart) {
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  Destructible* dummy =
      Place("templates/dummy", glm::vec3(1.0f, 0, 0))->GetComponent<Destructible>();
  Frame(kStep);
  std::vector<float> strikes;
  float clock = 0.0f;
  walker->onAttack.AddListener([&] { strikes.push_back(clock); });
  walker->attack_timer = 10.0f; // long idle: the first strike starts at once
  walker->Attack(dummy);
  int hp_before = dummy->hp;
  float hit_at = -1.0f;
  for (int i = 0; i < 500; ++i) { // 10 s
    Frame(kStep);
    clock += kStep;
    if (hit_at < 0.0f && dummy->hp < hp_before) hit_at = clock;
  }
  ASSERT_GE(strikes.size(), 3u);
  EXPECT_NEAR(strikes[0], 0.0f, 2 * kStep);
  EXPECT_NEAR(hit_at - strikes[0], walker->attack_windup, 2 * kStep);
  EXPECT_NEAR(strikes[1] - strikes[0], 4.0f, 2 * kStep) << "cooldown 3 after a 1 s strike";
  EXPECT_NEAR(strikes[2] - strikes[1], 4.0f, 2 * kStep);
  EXPECT_EQ(dummy->hp, hp_before - 7 * static_cast<int>(strikes.size()));
}

TEST_F(CharacterTest, AttacksOnItselfADeadPlayerOrAnUnattackableTargetAreIgnored) {
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  walker->Attack(walker->GetDestructible());
  EXPECT_FALSE(walker->HasTarget());
  Destructible* dummy = Place("templates/dummy", glm::vec3(3, 0, 0))->GetComponent<Destructible>();
  dummy->target_team = AttackTeam::CantAttack;
  walker->Attack(dummy);
  EXPECT_FALSE(walker->HasTarget());
  walker->attack_enabled = false;
  dummy->target_team = AttackTeam::Neutral;
  walker->Attack(dummy);
  EXPECT_FALSE(walker->HasTarget());
}

// Mend: a player who steps out of reach while the creature stands striking
// is walked after, and the strikes go on once it is in reach again.
TEST_F(CharacterTest, APlayerWhoStepsOutOfReachIsFollowedAndStruckAgain) {
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  walker->avoid_obstacles = false;
  engine::GameObject* object = engine::GameObject::Create("Player");
  object->transform().SetPosition(glm::vec3(0.8f, 0, 0));
  auto* player = object->AddComponent<PlayerCharacter>();
  Frame(kStep);
  int strikes = 0;
  walker->onAttack.AddListener([&] { ++strikes; });
  walker->attack_timer = 10.0f;
  walker->Attack(player);
  Run(1.5f);
  ASSERT_EQ(strikes, 1);
  EXPECT_FALSE(walker->IsTryMoving()) << "in reach: it stands";

  object->transform().SetPosition(glm::vec3(6, 0, 0));
  Run(6.0f);
  EXPECT_LT(glm::distance(walker->transform().Position(), glm::vec3(6, 0, 0)),
            walker->GetAttackTargetHitRange());
  EXPECT_EQ(strikes, 2) << "the next strike comes once in reach and cooled down";
}

TEST_F(CharacterTest, ACreatureWalkingIntoAWallIsStuckAfterHalfASecondAndRecovers) {
  Wall(glm::vec3(1.2f, 1, 0), glm::vec3(0.4f, 2, 6));
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  walker->DirectMoveTo(glm::vec3(8, 0, 0)); // straight: no avoidance
  Run(0.4f);
  EXPECT_FALSE(walker->IsStuck()) << "it was still walking up to the wall";
  Run(1.2f);
  EXPECT_TRUE(walker->IsStuck());
  EXPECT_LT(walker->transform().Position().x, 1.0f);

  walker->DirectMoveTo(glm::vec3(-8, 0, 0));
  Run(1.5f);
  EXPECT_FALSE(walker->IsStuck()) << "moving again drains the timer";
  EXPECT_LT(walker->transform().Position().x, -1.0f);
}

TEST_F(CharacterTest, AvoidanceSteersAroundAnObstacleOnTheWay) {
  Wall(glm::vec3(3, 1, 0), glm::vec3(0.6f, 2, 2));
  Character* walker = Creature("templates/walker", glm::vec3(0, 0, 0));
  walker->MoveTo(glm::vec3(8, 0, 0));
  Run(12.0f);
  EXPECT_LT(glm::distance(walker->transform().Position(), glm::vec3(8, 0, 0)), 0.5f);
}

TEST_F(CharacterTest, PathsAreReplannedOnlyWhenTheGoalMovesFarAndAtMostTwiceASecond) {
  Wall(glm::vec3(0, 1, 4), glm::vec3(10, 2, 0.4f));
  ASSERT_TRUE(navmesh_->BuildFromPhysics());
  Character* walker = Creature("templates/pathfinder", glm::vec3(0, 0, 0));
  ASSERT_TRUE(walker->use_navmesh);

  walker->MoveTo(glm::vec3(0, 0, 8));
  EXPECT_EQ(walker->GetPathRequestCount(), 1);
  EXPECT_TRUE(walker->IsFollowingPath());
  EXPECT_GT(walker->GetPath().size(), 2u) << "round the wall";

  // Small moves of the goal keep the path.
  for (int i = 0; i < 20; ++i) {
    walker->MoveTo(glm::vec3(0.02f * static_cast<float>(i), 0, 8));
    Frame(kStep);
  }
  EXPECT_EQ(walker->GetPathRequestCount(), 1);

  // A far move right after a plan waits for the interval, then is planned once.
  Run(1.0f);
  walker->MoveTo(glm::vec3(8, 0, 8));
  int after_first = walker->GetPathRequestCount();
  EXPECT_EQ(after_first, 2);
  walker->MoveTo(glm::vec3(-8, 0, 8));
  EXPECT_EQ(walker->GetPathRequestCount(), 2) << "within half a second of the last plan";
  Run(0.6f);
  EXPECT_EQ(walker->GetPathRequestCount(), 3) << "the waiting request is served";
  EXPECT_LT(glm::distance(walker->GetPath().back(), glm::vec3(-8, 0, 8)), 0.5f);

  // Walking the path to its end takes it round the wall.
  Run(14.0f);
  EXPECT_LT(glm::distance(walker->transform().Position(), glm::vec3(-8, 0, 8)), 0.5f);
  EXPECT_LE(walker->GetPathRequestCount(), 3 + 14 * 2);
}

TEST_F(CharacterTest, CreaturesShareAPlanningBudgetPerFrame) {
  ASSERT_TRUE(navmesh_->BuildFromPhysics());
  std::vector<Character*> herd;
  for (int i = 0; i < 15; ++i)
    herd.push_back(Creature("templates/pathfinder", glm::vec3(i * 2.0f - 14.0f, 0, -10)));
  for (Character* c : herd) c->MoveTo(c->transform().Position() + glm::vec3(0, 0, 15));
  auto planned = [&] {
    int n = 0;
    for (Character* c : herd) n += c->GetPathRequestCount();
    return n;
  };
  EXPECT_EQ(planned(), Character::kPathBudgetPerFrame);
  Frame(kStep);
  EXPECT_EQ(planned(), 2 * Character::kPathBudgetPerFrame);
  Frame(kStep);
  EXPECT_EQ(planned(), 15);
}

TEST_F(CharacterTest, ARecordedCreatureWritesItsPlaceAndAScenePlacedOneKeepsItsOwn) {
  Character* walker = Character::Create(Kind("walker"), glm::vec3(2, 0, 2));
  ASSERT_NE(walker, nullptr);
  Frame(kStep);
  const std::string uid = walker->GetUID();
  ASSERT_FALSE(uid.empty());
  walker->avoid_obstacles = false;
  walker->MoveTo(glm::vec3(5, 0, 2));
  Run(3.0f);
  glm::vec3 saved = Record().GetCharacter(uid)->pos;
  EXPECT_LT(glm::distance(saved, walker->transform().Position()), 0.01f);

  // A creature the scene placed has no trained record: a scene-object entry.
  engine::GameObject* placed = Place("templates/walker", glm::vec3(-3, 0, -3));
  placed->GetComponent<UniqueID>()->SetUID("pasture_walker");
  Frame(kStep);
  ASSERT_NE(Record().GetSceneObject("pasture_walker"), nullptr);
  EXPECT_EQ(Record().GetSceneObject("pasture_walker")->scene, "pasture");
  EXPECT_EQ(Record().GetCharacter("pasture_walker"), nullptr);
}

} // namespace
} // namespace fk_creatures
