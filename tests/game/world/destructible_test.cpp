#include "tests/game/player/farmyard_fixture.h"

#include "engine/core/random.h"
#include "game/core/player_character_data.h"
#include "game/data/loot_data.h"
#include "game/player/player_character_attribute.h"
#include "game/world/construction.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace fk_test {
namespace {

using namespace Furrowkin;

class DestructibleTest : public FarmyardTest {
protected:
  void SetUp() override {
    FarmyardTest::SetUp();
    StartYard();
  }
  // The result of Find is used unchecked, so this may be called only while the tree exists. The
  // test that reloads asserts this first.
  static Destructible* Tree() { return Find("Tree")->GetComponent<Destructible>(); }
  static Destructible* Rock() { return Find("Rock")->GetComponent<Destructible>(); }
  // Counts piles, not amounts: two wood in one pile count as 1.
  static int CountItems(const char* id) {
    return static_cast<int>(Furrowkin::Item::GetAllOf(ItemData::Get(id)).size());
  }
};

TEST_F(DestructibleTest, EveryHitCostsAtLeastOnePointWhateverTheArmour) {
  struct Case {
    int damage, hp_after;
  };
  // The rock has 20 hit points and armour 5.
  const std::vector<Case> cases = {{3, 19}, {5, 18}, {6, 17}, {12, 10}, {0, 9}, {-4, 8}};
  for (const Case& c : cases) {
    Rock()->TakeDamage(c.damage);
    EXPECT_EQ(Rock()->hp, c.hp_after) << c.damage;
    EXPECT_EQ(Record().GetCustomInt("yard_rock_hp"), c.hp_after) << c.damage;
  }
}

TEST_F(DestructibleTest, DyingDropsLootAroundItGivesExperienceAndIsRemembered) {
  // The tree stands at (5, 0, 5), so this player is 5 away and the other about 49.5. Only the near
  // one may gain experience.
  PlayerCharacter* near = SpawnPlayer(glm::vec3(5, 0, 0), 0);
  PlayerCharacter* far = SpawnPlayer(glm::vec3(40, 0, 40), 1);
  Destructible* tree = Tree(); // good for this frame: it goes at its end
  std::vector<std::string> order;
  tree->onDamaged.AddListener([&order] { order.push_back("damaged"); });
  tree->onDeath.AddListener([&order] { order.push_back("death"); });
  tree->GetSelectable()->onDestroy.AddListener([&order] { order.push_back("destroy"); });

  tree->TakeDamage(near, 60);
  EXPECT_TRUE(tree->hit_by_player);
  // The first hit left 40 of 100 points. This one takes more than the rest, and hp must stop at 0
  // instead of going to -80.
  tree->TakeDamage(120); // by anyone: the player has hit it already
  // The killing blow counts as damage too, and its damaged event comes before death. The
  // selectable's destroy event is last.
  EXPECT_EQ(order, (std::vector<std::string>{"damaged", "damaged", "death", "destroy"}));
  EXPECT_TRUE(tree->IsDead());
  EXPECT_EQ(tree->hp, 0);
  EXPECT_FALSE(tree->CanBeAttacked());

  // Two wood in one pile, between 0.5 and 1 from the tree.
  std::vector<Furrowkin::Item*> wood = Furrowkin::Item::GetAllOf(ItemData::Get("wood"));
  ASSERT_EQ(wood.size(), 1u);
  EXPECT_EQ(wood[0]->quantity, 2);
  glm::vec3 offset = wood[0]->transform().Position() - glm::vec3(5, 0, 5);
  // Height is left out, as the spread of the loot is measured along the ground.
  float flat = glm::length(glm::vec2(offset.x, offset.z));
  EXPECT_GE(flat, 0.5f - 1e-4f);
  EXPECT_LE(flat, 1.0f + 1e-4f);

  EXPECT_EQ(near->Data()->GetXP("farming"), 5);
  EXPECT_EQ(far->Data()->GetXP("farming"), 0);
  EXPECT_TRUE(Record().IsObjectRemoved("yard_tree"));
  // Once the tree is listed as removed, its saved hit points have no more use and their key is
  // gone.
  EXPECT_FALSE(Record().HasCustomInt("yard_tree_hp"));

  // Dead is dead: more damage or a second kill change nothing.
  tree->TakeDamage(near, 10);
  tree->Kill();
  Frame();
  EXPECT_EQ(CountItems("wood"), 1);
  EXPECT_EQ(Find("Tree"), nullptr);
}

TEST_F(DestructibleTest, OnlyAKillAPlayerTookPartInGivesExperience) {
  PlayerCharacter* player = SpawnPlayer(glm::vec3(5, 0, 0), 0);
  // The blow is dealt in the rock's name and kills at once. The player stands as near as in the
  // test above, but no player ever hit the tree.
  Tree()->TakeDamage(Rock(), 500); // a creature's blow
  EXPECT_EQ(player->Data()->GetXP("farming"), 0);
}

TEST_F(DestructibleTest, HitPointsAndRemovalSurviveASave) {
  Tree()->TakeDamage(60);
  Rock()->Kill();
  SaveAndReload();
  ASSERT_NE(Find("Tree"), nullptr);
  EXPECT_EQ(Tree()->hp, 40);
  EXPECT_EQ(Tree()->GetMaxHP(), 100);
  Frame();
  EXPECT_TRUE(Tree()->hbar.Get()); // damaged: the bar shows
  EXPECT_EQ(Find("Rock"), nullptr);
}

TEST_F(DestructibleTest, LootChancesAreDrawnForEveryDrop) {
  // The fixed seed makes the draws repeatable. At a chance of 0.3, 1000 draws give about 300
  // apples, and the limits leave 50 either way.
  engine::Random::Seed(7);
  const auto* rare = Asset<LootData>("loot/rare_apple"); // 0.3
  // The yard has an apple of its own, so drops are counted as a difference.
  const int before = CountItems("apple");
  for (int i = 0; i < 1000; ++i) Rock()->SpawnLoot(rare, 1);
  const int drops = CountItems("apple") - before;
  EXPECT_GT(drops, 250);
  EXPECT_LT(drops, 350);
  // Nothing for no entry or no quantity.
  Rock()->SpawnLoot(nullptr, 1);
  Rock()->SpawnLoot(ItemData::Get("stone"), 0);
  EXPECT_EQ(CountItems("stone"), 0);
}

TEST_F(DestructibleTest, RegenerationStopsAtTheMaximumAndNeverRaisesTheDead) {
  Tree()->hp_regen = 120.0f; // two points a game second: one a frame at most
  // Three points are missing and 60 frames give time for far more, so only the maximum can hold hp
  // at 100.
  Tree()->TakeDamage(3);
  Frames(60);
  EXPECT_EQ(Tree()->hp, 100);
  Tree()->Heal(50);
  EXPECT_EQ(Tree()->hp, 100);
  Rock()->hp_regen = 120.0f;
  Rock()->KillNoLoot();
  Frames(5);
  EXPECT_EQ(CountItems("stone"), 0); // no loot without it
}

TEST_F(DestructibleTest, AnUntouchedObjectSleepsAndAHitWakesItForItsShakeAndBar) {
  Frames(2);
  Destructible* tree = Tree();
  EXPECT_TRUE(tree->IsUpdateAsleep()) << "nothing to shake, show or regenerate";
  const glm::vec3 rest = tree->transform().Position();
  tree->TakeDamage(10);
  Frames(3);
  EXPECT_GT(glm::distance(tree->transform().Position(), rest), 0.001f) << "shaking";
  EXPECT_TRUE(tree->hbar.Get()) << "damaged: the bar shows";
  Frames(60);
  EXPECT_TRUE(tree->IsUpdateAsleep()) << "the shake is over";
  // Setting the field does not wake the sleeping tree by itself, hence the empty heal that
  // follows.
  tree->hp_regen = 120.0f;
  tree->Heal(0); // a heal wakes it: it sees it can regenerate
  Frames(30);
  EXPECT_EQ(tree->hp, 100);
}

TEST_F(DestructibleTest, ABrokenContainerSpillsItsStorage) {
  Construction* chest = Construction::Create(ConstructionData::Get("chest"), glm::vec3(0, 0, 4));
  ASSERT_NE(chest, nullptr);
  // The storage is kept in the record under the chest's UID, not in the chest, so it can still be
  // read after the kill.
  auto storage = Record().GetInventory(InventoryType::Storage, chest->GetUID());
  // The last argument is the stack's own UID. The spilled pile keeps it, which is how it is found
  // as "apples" below.
  storage->AddItemAt("apple", 0, 4, 0.0f, "apples");
  storage->AddItemAt("plank", 1, 3, 0.0f, "planks"); // cannot lie on the ground
  storage->AddItemAt("nothing", 2, 3, 0.0f, "ghost");
  chest->Kill();
  Furrowkin::Item* apples = Furrowkin::Item::GetByUID("apples");
  ASSERT_NE(apples, nullptr);
  EXPECT_EQ(apples->quantity, 4);
  EXPECT_EQ(storage->CountItem("apple"), 0);
  EXPECT_EQ(storage->CountItem("plank"), 3); // kept in the record, not lost
}

TEST_F(DestructibleTest, FindersSkipTheDeadAndTheUnattackable) {
  Destructible* tree = Tree();
  EXPECT_EQ(Destructible::GetNearest(glm::vec3(4, 0, 4), 10.0f), tree);
  tree->target_team = AttackTeam::Enemy;
  EXPECT_EQ(Destructible::GetNearestAttack(AttackTeam::Enemy, glm::vec3(-4, 0, 4), 50.0f), tree);
  EXPECT_EQ(Destructible::GetNearestAttack(AttackTeam::CantAttack, glm::vec3(0), 50.0f), nullptr);
  tree->KillNoLoot();
  // No frame has passed since the kill, so the tree is still in the scene and is skipped for being
  // dead.
  EXPECT_EQ(Destructible::GetNearestAttack(AttackTeam::Enemy, glm::vec3(0), 50.0f), nullptr);
  // Exactly at the range is not found.
  EXPECT_EQ(Destructible::GetNearest(glm::vec3(-5, 0, 0), 5.0f), nullptr);
}

} // namespace
} // namespace fk_test
