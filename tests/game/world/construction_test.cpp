#include "tests/game/player/farmyard_fixture.h"

#include "engine/core/mathf.h"
#include "game/core/player_character_data.h"
#include "game/core/unique_id.h"
#include "game/player/player_character_inventory.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/item_provider.h"
#include "game/world/item_stack.h"
#include "game/world/selectable.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using namespace Furrowkin;

class ConstructionTest : public FarmyardTest {
protected:
  void SetUp() override {
    FarmyardTest::SetUp();
    StartYard();
  }
  // Looked up on each call. The test below compares a reloaded fence's data with it, so the same
  // id has to give the same pointer before and after a load.
  static const ConstructionData* Fence() { return ConstructionData::Get("fence"); }
};

TEST_F(ConstructionTest, ABuiltConstructionIsRecordedAndComesBackWhereItWas) {
  // The quarter turn about y is there to be lost: with no rotation, a save that dropped it would
  // still pass.
  Construction* fence =
      Construction::Create(Fence(), glm::vec3(2, 0, 1), engine::mathf::Euler(0.0f, 90.0f, 0.0f));
  ASSERT_NE(fence, nullptr);
  EXPECT_TRUE(fence->IsBuilt());
  std::shared_ptr<BuiltConstructionData> saved = fence->SaveData();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->construction_id, "fence");
  EXPECT_EQ(saved->scene, "yard");
  const std::string uid = fence->GetUID();
  EXPECT_EQ(Construction::GetByUID(uid), fence);
  EXPECT_EQ(Construction::CountInRange(Fence(), glm::vec3(2, 0, 1), 1.0f), 1);

  SaveAndReload();
  Construction* again = Construction::GetByUID(uid);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->data, Fence());
  // The fence that comes back is rebuilt from the record, and was_spawned tells it from one placed
  // in the scene.
  EXPECT_TRUE(again->was_spawned);
  EXPECT_NEAR(glm::distance(again->transform().Position(), glm::vec3(2, 0, 1)), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::mathf::EulerAngles(again->transform().Rotation()).y, 90.0f, 0.01f);
  EXPECT_EQ(Record().built_constructions.Count(), 1); // not recorded twice
}

TEST_F(ConstructionTest, RemovingOneForgetsItsRecordAndCountsAKillForEveryPlayer) {
  // The results are unused. The calls make sure both players have a record before the fence goes,
  // as this test spawns no character.
  Record().GetPlayerCharacter(0);
  Record().GetPlayerCharacter(1);
  Construction* fence = Construction::Create(Fence(), glm::vec3(2, 0, 1));
  const std::string uid = fence->GetUID();
  fence->GetSelectable()->Destroy(0.0f); // taken back
  Frame();
  EXPECT_EQ(Record().GetConstructed(uid), nullptr);
  EXPECT_EQ(Record().GetPlayerCharacter(0)->GetKillCount("fence"), 1);
  EXPECT_EQ(Record().GetPlayerCharacter(1)->GetKillCount("fence"), 1);
  // Killed with its hit points: its loot drops and it counts once.
  Construction* second = Construction::Create(Fence(), glm::vec3(-2, 0, 1));
  // The count goes from 1 to 2. A kill also ends in the object's removal, which counted by itself
  // above, so counting both steps would give 3.
  second->Kill();
  Frame();
  EXPECT_EQ(Record().GetPlayerCharacter(0)->GetKillCount("fence"), 2);
  // The size is the number of piles on the ground, not the amount of wood in them.
  EXPECT_EQ(Furrowkin::Item::GetAllOf(ItemData::Get("wood")).size(), 1u);
}

// A ghost is a construction still being placed. Until it is built the finders pass over it, even
// when searching from its own position, and destroying it leaves neither a record nor a kill.
TEST_F(ConstructionTest, ACancelledGhostIsNeitherRecordedNorCounted) {
  Construction* ghost = Construction::CreateBuildMode(Fence(), glm::vec3(1, 0, 1));
  PlayerCharacter* player = SpawnPlayer();
  ghost->GetBuildable()->StartBuild(player);
  EXPECT_FALSE(ghost->IsBuilt());
  EXPECT_EQ(Construction::GetNearest(glm::vec3(1, 0, 1), 5.0f), nullptr);
  ghost->GetSelectable()->Destroy(0.0f);
  Frame();
  EXPECT_TRUE(Record().built_constructions.Empty());
  EXPECT_EQ(player->Data()->GetKillCount("fence"), 0);
}

TEST_F(ConstructionTest, AConstructionWornOutByTimeGoes) {
  Construction* fire = Construction::Create(ConstructionData::Get("campfire"), glm::vec3(0, 0, 3));
  const std::string uid = fire->GetUID();
  // Frame counts are written as seconds times 60. The campfire still stands after 240 frames and
  // is gone after 360, so its life ends between four and six seconds.
  Frames(4 * 60);
  EXPECT_NE(Construction::GetByUID(uid), nullptr);
  Frames(2 * 60);
  EXPECT_EQ(Construction::GetByUID(uid), nullptr);
  EXPECT_EQ(Record().GetConstructed(uid), nullptr);
}

TEST_F(ConstructionTest, PickedUpItemsStayGoneAfterALoad) {
  PlayerCharacter* player = SpawnPlayer();
  auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>();
  Furrowkin::Item* dropped = Furrowkin::Item::Create(ItemData::Get("pear"), glm::vec3(1, 0, 0), 2);
  const std::string uid = dropped->GetUID();
  // Create enters the item in the record at once, with no frame in between.
  EXPECT_NE(Record().GetDroppedItem(uid), nullptr);
  inventory->AutoTakeItem(dropped);
  // The two items are forgotten in different ways. The dropped pear exists only through its
  // record, so deleting that is enough. The apple belongs to the scene file and would return with
  // each load, so its identifier is listed as removed instead.
  inventory->AutoTakeItem(Find("Apple")->GetComponent<Furrowkin::Item>());
  EXPECT_EQ(Record().GetDroppedItem(uid), nullptr);
  EXPECT_FALSE(Record().IsObjectRemoved(uid));
  EXPECT_TRUE(Record().IsObjectRemoved("yard_apple"));
  SaveAndReload();
  Frame();
  EXPECT_EQ(Find("Apple"), nullptr);
  EXPECT_EQ(Furrowkin::Item::GetByUID(uid), nullptr);
}

TEST_F(ConstructionTest, APileEatenByAnimalsShrinksInTheRecordAndGoes) {
  Furrowkin::Item* pile = Furrowkin::Item::Create(ItemData::Get("apple"), glm::vec3(1, 0, 0), 5);
  const std::string uid = pile->GetUID();
  // The pile of 5 goes to 4, 3, 2 and 1, and the record follows each bite at once. The fifth bite
  // deletes the record, while the object itself is looked for only after a frame.
  for (int left = 4; left >= 1; --left) {
    pile->EatItem();
    EXPECT_EQ(Record().GetDroppedItem(uid)->quantity, left);
  }
  pile->EatItem();
  EXPECT_EQ(Record().GetDroppedItem(uid), nullptr);
  Frame();
  EXPECT_EQ(Furrowkin::Item::GetByUID(uid), nullptr);
}

TEST_F(ConstructionTest, SpoiledFoodOnTheGroundLeavesItsBowlWhoeverSeesItFirst) {
  // The controller's ageing walk.
  Furrowkin::Item* soup = Furrowkin::Item::Create(ItemData::Get("soup"), glm::vec3(1, 0, 0), 3);
  // The durability is changed in the record, not on the item, and half a unit runs out within the
  // 60 frames.
  Record().GetDroppedItem(soup->GetUID())->durability = 0.5f;
  Frames(60);
  ASSERT_EQ(Furrowkin::Item::GetAllOf(ItemData::Get("soup")).size(), 0u);
  std::vector<Furrowkin::Item*> bowls = Furrowkin::Item::GetAllOf(ItemData::Get("bowl"));
  ASSERT_EQ(bowls.size(), 1u);
  EXPECT_EQ(bowls[0]->quantity, 3);
  // Cleared away so that the second half counts only its own bowls, both on the ground and in the
  // record.
  bowls[0]->DestroyItem();

  // A pile found spent when it is spawned spoils by itself the same way,
  // before the controller's walk ever reaches it.
  Furrowkin::Item* stale = Furrowkin::Item::Create(ItemData::Get("soup"), glm::vec3(2, 0, 0), 2);
  Record().GetDroppedItem(stale->GetUID())->durability = -1.0f;
  // Update is called directly instead of running a frame, so the controller has no part in this
  // spoiling.
  stale->Update();
  bowls = Furrowkin::Item::GetAllOf(ItemData::Get("bowl"));
  ASSERT_EQ(bowls.size(), 1u);
  EXPECT_EQ(bowls[0]->quantity, 2);
  EXPECT_EQ(Record().dropped_items.Count(), 1); // the bowls alone
}

TEST_F(ConstructionTest, AnItemThatCannotLieOnTheGroundIsNeverCreated) {
  // The count is compared with its earlier value, so a Create that returned null but had already
  // written a record would fail here.
  const int before = Record().dropped_items.Count();
  EXPECT_EQ(Furrowkin::Item::Create(ItemData::Get("plank"), glm::vec3(0), 3), nullptr);
  EXPECT_EQ(Record().dropped_items.Count(), before);
  EXPECT_EQ(Furrowkin::Item::Create(nullptr, glm::vec3(0), 3), nullptr);
}

TEST_F(ConstructionTest, ProvidersRefillUpToTheirMaximumAndStacksNeverGoNegative) {
  engine::GameObject* bush = engine::GameObject::Create("Bush");
  auto* uid = bush->AddComponent<UniqueID>();
  // The identifier is also the start of the key the provider saves its amount under: "bush" gives
  // "bush_amount".
  uid->SetUID("bush");
  bush->AddComponent<Selectable>();
  auto* provider = bush->AddComponent<ItemProvider>();
  provider->items = {ItemData::Get("apple")};
  Frame();
  EXPECT_EQ(provider->GetNbItem(), 1);
  Frames(int(2.1f * 60));
  EXPECT_EQ(provider->GetNbItem(), 2);
  // One apple came within the first 2.1 seconds. At that pace another 390 frames would bring more
  // than one, so stopping at 3 shows the maximum at work.
  Frames(int(6.5f * 60));
  EXPECT_EQ(provider->GetNbItem(), 3);
  EXPECT_EQ(Record().GetCustomInt("bush_amount"), 3);
  provider->RemoveItem();
  // Taking an apple writes the new amount at once, without waiting for a frame.
  EXPECT_EQ(Record().GetCustomInt("bush_amount"), 2);

  engine::GameObject* pile = engine::GameObject::Create("Wood pile");
  pile->AddComponent<UniqueID>()->SetUID("pile");
  auto* stack = pile->AddComponent<ItemStack>();
  stack->item = ItemData::Get("wood");
  stack->item_start = 3;
  Frame();
  EXPECT_EQ(stack->GetItemCount(), 3);
  EXPECT_TRUE(stack->AcceptsItem(ItemData::Get("wood")));
  EXPECT_FALSE(stack->AcceptsItem(ItemData::Get("stone")));
  // Taking 5 from 3 stops at 0. Had the stack gone to -2, adding 30 below would give 28.
  stack->RemoveItem(5);
  EXPECT_EQ(stack->GetItemCount(), 0);
  stack->AddItem(30);
  EXPECT_EQ(stack->GetItemCount(), 30);
}

TEST_F(ConstructionTest, EverythingOwnedIsWhereItWasAfterASave) {
  PlayerCharacter* player = SpawnPlayer(glm::vec3(1, 0, 1));
  auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>();
  inventory->EquipItem(0); // the starting sword in hand
  inventory->GainItem(ItemData::Get("stone"), 7);
  Construction* fence = Construction::Create(Fence(), glm::vec3(3, 0, -2));
  Furrowkin::Item* pear = Furrowkin::Item::Create(ItemData::Get("pear"), glm::vec3(-3, 0, 2), 4);
  const std::string fence_uid = fence->GetUID();
  const std::string pear_uid = pear->GetUID();
  player->Data()->gold = 42;

  SaveAndReload();
  // The character is spawned again, and its belongings have to come from the record. The apple
  // counted below is never gained in this test: it is part of what a new character starts with.
  PlayerCharacter* again = SpawnPlayer(glm::vec3(1, 0, 1));
  auto* inv = again->gameObject().GetComponent<PlayerCharacterInventory>();
  EXPECT_EQ(inv->GetEquippedItemData(EquipSlot::Hand), ItemData::Get("sword"));
  EXPECT_EQ(inv->CountItem(ItemData::Get("stone")), 7);
  EXPECT_EQ(inv->CountItem(ItemData::Get("apple")), 1);
  // The sword is in the hand, so this count takes in equipped items as well as carried ones.
  EXPECT_EQ(inv->CountItem(ItemData::Get("sword")), 1); // not given again
  EXPECT_EQ(again->Data()->gold, 42);
  ASSERT_NE(Construction::GetByUID(fence_uid), nullptr);
  EXPECT_NEAR(
      glm::distance(Construction::GetByUID(fence_uid)->transform().Position(), glm::vec3(3, 0, -2)),
      0.0f, 1e-3f);
  Furrowkin::Item* pear_again = Furrowkin::Item::GetByUID(pear_uid);
  ASSERT_NE(pear_again, nullptr);
  EXPECT_EQ(pear_again->quantity, 4);
  EXPECT_NEAR(pear_again->transform().Position().x, -3.0f, 1e-3f);
  // Dropped items brought back from a save are gathered under one scene object, "SaveFileSpawns".
  EXPECT_EQ(pear_again->transform().Parent(), &Find("SaveFileSpawns")->transform());
}

} // namespace
} // namespace fk_test
