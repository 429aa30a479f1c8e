#include "game/crops/crop_fixture.h"

#include "game/world/buildable.h"
#include "game/world/item.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fk_crops {
namespace {

using namespace Furrowkin;

// Starts each test with a player at the origin and an empty main inventory, so counts and
// distances can be stated as plain numbers.
class PlayerCraftTest : public CropTest {
protected:
  void SetUp() override {
    CropTest::SetUp();
    player_ = SpawnPlayer(glm::vec3(0, 0, 0));
    craft_ = CraftOf(player_);
    Main().RemoveAll();
  }
  InventoryData& Main() { return *player_->GetInventoryData(); }
  // The map is walked in order of the ids, so logs are added before planks whatever order the test
  // lists them in.
  void Give(const std::map<std::string, int>& items) {
    for (const auto& [id, quantity] : items) Main().AddItem(id, quantity, 0.0f, id + "_uid");
  }
  // Counts through the player's inventory component, not through the main container alone.
  int Count(const std::string& id) { return InventoryOf(player_)->CountItem(Item(id)); }
  const CraftData* Recipe(const std::string& id) { return CraftData::Get(id); }
  engine::GameObject* Workbench(glm::vec3 pos) {
    return Asset<engine::Template>("templates/workbench")->Instantiate(pos);
  }

  PlayerCharacter* player_ = nullptr;
  PlayerCharacterCraft* craft_ = nullptr;
};

// The board needs 2 planks by name and 3 more items of the wood group.
TEST_F(PlayerCraftTest, ItemsNamedByTheRecipeAreNotCountedAgainTowardItsFillers) {
  struct Case {
    std::map<std::string, int> owned;
    bool craftable;
  };
  // Four planks fail because two go to the named cost and only two are left for the three fillers;
  // five are enough. One plank with four logs also fails, since logs cannot replace the named
  // plank.
  for (const Case& c :
       {Case{{{"plank", 4}}, false}, Case{{{"plank", 5}}, true},
        Case{{{"plank", 2}, {"log", 3}}, true}, Case{{{"plank", 2}, {"log", 2}}, false},
        Case{{{"plank", 1}, {"log", 4}}, false}}) {
    Main().RemoveAll();
    Give(c.owned);
    EXPECT_EQ(craft_->HasCraftCost(Recipe("board")), c.craftable)
        << c.owned.size() << " kinds, " << c.owned.begin()->second << " " << c.owned.begin()->first;
  }

  Main().RemoveAll();
  Give({{"plank", 3}, {"log", 3}});
  // The result is null when the product went into the inventory; an object comes back when it had
  // to be dropped.
  EXPECT_EQ(craft_->CraftItem(Item("board"), false), nullptr) << "into the inventory";
  EXPECT_EQ(Count("board"), 1);
  // Six items were given and the board takes 2 + 3 = 5, whichever kinds serve as fillers.
  EXPECT_EQ(Count("plank") + Count("log"), 1) << "two planks by name and three of the group";
  EXPECT_FLOAT_EQ(Energy(player_), 99.0f);
  EXPECT_EQ(craft_->CountTotalCrafted(Recipe("board")), 1);
}

TEST_F(PlayerCraftTest, ARequirementCountsObjectsInTheSceneWithoutUsingThemAndAStationMustBeNear) {
  Give({{"log", 2}});
  const CraftData* peg = Recipe("peg");
  // The logs alone do not meet the cost, since the recipe also asks for a well in the scene.
  EXPECT_FALSE(craft_->HasCraftCost(peg)) << "no well yet";
  Construction::Create(ConstructionData::Get("well"), glm::vec3(5, 0, 5));
  EXPECT_TRUE(craft_->HasCraftCost(peg));
  EXPECT_EQ(craft_->CountRequirements(CraftData::Get("well")), 1);

  EXPECT_FALSE(craft_->HasCraftNear(peg));
  engine::GameObject* bench = Workbench(glm::vec3(0, 0, 6));
  Frame();
  EXPECT_FALSE(craft_->HasCraftNear(peg)) << "6 m away";
  bench->transform().SetPosition(glm::vec3(0, 0, 0.8f));
  // No frame is run after the move, so the distance has to be measured from the bench's current
  // position.
  EXPECT_TRUE(craft_->HasCraftNear(peg));

  craft_->StartCrafting(peg);
  // 150 frames outlast the two seconds of the recipe. A single craft yields five pegs.
  Frames(150);
  EXPECT_EQ(Count("peg"), 5);
  EXPECT_EQ(craft_->CountRequirements(CraftData::Get("well")), 1) << "the well stays";
}

TEST_F(PlayerCraftTest, ATimedCraftIsPaidOnlyWhenItCompletesAndMovingCancelsIt) {
  // The well and the bench are set up first, so that movement is the only thing that can stop this
  // craft.
  Construction::Create(ConstructionData::Get("well"), glm::vec3(5, 0, 5));
  Workbench(glm::vec3(0, 0, 0.8f));
  Give({{"log", 2}});
  Frame();
  const CraftData* peg = Recipe("peg");

  craft_->StartCrafting(peg);
  Frames(60); // one of its two seconds
  EXPECT_TRUE(craft_->IsCrafting());
  EXPECT_NEAR(craft_->GetCraftProgress(), 0.5f, 0.02f);
  EXPECT_EQ(Count("log"), 2);
  player_->MoveTo(glm::vec3(10, 0, 0));
  Frames(10);
  EXPECT_FALSE(craft_->IsCrafting());
  EXPECT_EQ(Count("log"), 2) << "nothing was paid";
  EXPECT_EQ(Count("peg"), 0);

  player_->StopMove();
  // The player has to be standing still again, because movement would cancel the second attempt
  // too.
  Frames(5);
  craft_->StartCrafting(peg);
  // Two seconds are 120 frames; the few extra ones let the craft complete and take its single log.
  Frames(125);
  EXPECT_FALSE(craft_->IsCrafting());
  EXPECT_EQ(Count("log"), 1);
  EXPECT_EQ(Count("peg"), 5);
}

TEST_F(PlayerCraftTest, AnInstantCraftWithAFullInventoryIsDroppedAtThePlayersFeet) {
  // Puts a stack in each slot, leaving no empty slot for the board.
  for (int slot = 0; slot < Main().size; ++slot) Main().AddItemAt("turnip", slot, 10, 0.0f, "t");
  ASSERT_EQ(Main().GetFirstEmptySlot(), -1);
  // Within these tests Item is a helper that looks up item data, so the component type has to be
  // named with its namespace.
  Furrowkin::Item* dropped = craft_->CraftItem(Item("board"), true);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->data, Item("board"));
  EXPECT_EQ(dropped->quantity, 1);
  // The dropped board is also entered in the record, not just placed in the scene.
  EXPECT_EQ(Record().dropped_items.Count(), 1);
}

TEST_F(PlayerCraftTest, ABuildWaitsHalfASecondTakesTheCraftTimeAndPaysMaterialsAndBuildEnergy) {
  Give({{"plank", 3}});
  const CraftData* fence = Recipe("fence");
  craft_->StartCraftingOrBuilding(fence);
  ASSERT_TRUE(craft_->IsBuildMode());
  // Keeps the pointer, because the same object is examined after build mode has ended.
  Buildable* ghost = craft_->GetCurrentBuildable();
  EXPECT_FALSE(craft_->CanBuild()) << "just entered build mode";
  // 36 frames are 0.6 seconds, just past the half-second wait.
  Frames(36);
  EXPECT_TRUE(craft_->CanBuild());

  craft_->StartCraftBuilding(glm::vec3(2, 0, 0));
  EXPECT_TRUE(craft_->IsCrafting());
  // Confirming the place starts the work but takes no plank yet.
  EXPECT_EQ(Count("plank"), 3);
  Frames(125);
  EXPECT_FALSE(craft_->IsCrafting());
  EXPECT_FALSE(craft_->IsBuildMode());
  // The ghost itself becomes the finished fence; it is not replaced by another object.
  EXPECT_FALSE(ghost->IsBuilding());
  EXPECT_EQ(Count("plank"), 2);
  EXPECT_FLOAT_EQ(Energy(player_), 98.0f);
  ASSERT_EQ(Record().built_constructions.Count(), 1);
  EXPECT_NEAR(Record().built_constructions.begin()->value->pos.x, 2.0f, 1e-4f);
  EXPECT_TRUE(player_->IsBusy()) << "a second of building";
}

// A clicked spot is built from as far as the ghost shows it buildable: the
// placement's build distance plus the player's reach (2 + 2 m here), not
// from the player's own 2 m.
TEST_F(PlayerCraftTest, AClickedBuildWalksOnlyIntoThePlacementsBuildRange) {
  struct Case {
    float away;      // the spot's distance from the player
    float stands_at; // the player's distance from it when the build starts, at least
  } cases[] = {{3.0f, 2.9f}, {6.0f, 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    player_->Teleport(glm::vec3(0, 0, 0));
    Main().RemoveAll();
    Give({{"plank", 1}});
    craft_->StartCraftingOrBuilding(Recipe("fence"));
    ASSERT_TRUE(craft_->IsBuildMode());
    Frames(36);
    ASSERT_FLOAT_EQ(craft_->GetBuildRange(), 4.0f);
    const glm::vec3 spot(c.away, 0, 0);
    craft_->BuildMoveAt(spot);
    for (int i = 0; i < 400 && !craft_->IsCrafting(); ++i) Frame();
    ASSERT_TRUE(craft_->IsCrafting()) << "the build starts";
    EXPECT_GT(glm::distance(player_->GetInteractCenter(), spot), c.stands_at);
    Frames(130);
    EXPECT_FALSE(craft_->IsBuildMode());
  }
  EXPECT_EQ(Record().built_constructions.Count(), 2);
}

TEST_F(PlayerCraftTest, WalkingAwayWhileBuildingRemovesTheGhostAndPaysNothing) {
  Give({{"plank", 3}});
  craft_->StartCraftingOrBuilding(Recipe("fence"));
  Buildable* ghost = craft_->GetCurrentBuildable();
  Frames(36);
  craft_->StartCraftBuilding(glm::vec3(2, 0, 0));
  Frames(20);
  player_->MoveTo(glm::vec3(-10, 0, 0));
  // Runs longer than the building time, so a timer that was still counting would finish and be
  // noticed.
  Frames(130);
  EXPECT_FALSE(craft_->IsCrafting()) << "and it does not complete as a plain craft later";
  EXPECT_FALSE(craft_->IsBuildMode());
  EXPECT_EQ(craft_->GetCurrentBuildable(), nullptr);
  EXPECT_EQ(Construction::GetAll().size(), 0u) << "the ghost went";
  (void)ghost;
  EXPECT_EQ(Count("plank"), 3);
  EXPECT_EQ(Record().built_constructions.Count(), 0);
  EXPECT_FLOAT_EQ(Energy(player_), 100.0f);
}

TEST_F(PlayerCraftTest, SowingFromASlotCostsThatSeedAndNoEnergy) {
  Till(glm::vec3(2, 0, 0));
  Main().AddItemAt("turnip_seed", 1, 3, 0.0f, "seeds");
  craft_->BuildItemBuildMode(player_->GetInventoryData(), 1);
  ASSERT_TRUE(craft_->IsBuildMode());
  // Build mode remembers which slot the seed came from, and that slot pays when the plant is
  // placed.
  EXPECT_EQ(craft_->build_pay_slot.slot, 1);
  Frames(36);
  craft_->StartCraftBuilding(glm::vec3(2, 0, 0)); // no craft time: built at once
  EXPECT_FALSE(craft_->IsBuildMode());
  EXPECT_EQ(Count("turnip_seed"), 2);
  EXPECT_FLOAT_EQ(Energy(player_), 100.0f);
  ASSERT_EQ(Record().sowed_plants.Count(), 1);
  // The key in the record is the uid under which the plant can be found in the scene.
  Plant* sown = PlantAt(Record().sowed_plants.begin()->key);
  ASSERT_NE(sown, nullptr);
  Frame();
  EXPECT_NE(sown->soil.Get(), nullptr) << "it stands on the tile";
}

TEST_F(PlayerCraftTest, SowingOffTheSoilIsRefused) {
  Main().AddItemAt("turnip_seed", 0, 3, 0.0f, "seeds");
  craft_->BuildItemBuildMode(player_->GetInventoryData(), 0);
  Frames(36);
  craft_->StartCraftBuilding(glm::vec3(2, 0, 0));
  // A refused place leaves the player in build mode with all seeds, ready to try another spot.
  EXPECT_TRUE(craft_->IsBuildMode()) << "grass is no place for seeds";
  EXPECT_EQ(Count("turnip_seed"), 3);
}

TEST_F(PlayerCraftTest, PlacingAKitStraightFromTheInventoryKeepsItsDurability) {
  Main().AddItemAt("fence_kit", 2, 2, 17.0f, "kits");
  // Places the kit in a single call, with no ghost and no waiting time. One of the two kits is
  // used, and its durability of 17 passes to the fence.
  craft_->BuildItem(player_->GetInventoryData().get(), 2);
  EXPECT_EQ(Count("fence_kit"), 1);
  ASSERT_EQ(Record().built_constructions.Count(), 1);
  EXPECT_FLOAT_EQ(Record().built_constructions.begin()->value->durability, 17.0f);
  EXPECT_FLOAT_EQ(Energy(player_), 100.0f);
}

TEST_F(PlayerCraftTest, LearntRecipesAndCountsLiveInThePlayerRecord) {
  EXPECT_FALSE(craft_->HasLearnt("peg"));
  craft_->LearnCraft("peg");
  EXPECT_TRUE(craft_->HasLearnt("peg"));
  EXPECT_TRUE(player_->Data()->IsIDUnlocked("peg"));
  // Writes the count straight into the record, so reading 4 through the component shows that it
  // keeps no separate count.
  player_->Data()->AddCraftCount("board", 4);
  EXPECT_EQ(craft_->CountTotalCrafted(Recipe("board")), 4);
  craft_->ResetCraftCount(Recipe("board"));
  EXPECT_EQ(craft_->CountTotalCrafted(Recipe("board")), 0);
}

} // namespace
} // namespace fk_crops
