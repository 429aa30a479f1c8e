/*
 * Loads a small fixture folder and checks the catalogues built from it: lookup by id, duplicate
 * ids, reloading, group filters, crafting costs, enum parsing and links between definitions. For
 * each test SetUp first fills the asset database, then LoadCatalogues builds the per-kind lists
 * from it. The catalogues are static, so a test that reloads them leaves its result behind until
 * the next SetUp replaces it. Exact counts and list orders depend on the fixture's files, so
 * adding one there means updating the numbers here.
 */
#include "data_test_fixture.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::AssetDatabase;

class CatalogueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to outlive both loads, because the fixture's second "hoe" makes loading log a duplicate.
    engine::LogCapture quiet;
    AssetDatabase::Load(DataFixture("catalogue"));
    LoadCatalogues();
  }
  static const GroupData* Group(const char* name) {
    return AssetDatabase::Get<GroupData>(std::string("groups/") + name);
  }
};

// Keeps order and repeats, so comparing the result also checks the order of the list and how often
// an id occurs.
std::vector<std::string> Ids(const std::vector<const CraftData*>& list) {
  std::vector<std::string> ids;
  for (const CraftData* data : list) ids.push_back(data->id);
  return ids;
}

TEST_F(CatalogueTest, LooksUpEveryKindById) {
  // Pointers are compared, not contents: a catalogue must hand out the very object the asset
  // database holds, because other definitions refer to it by address.
  EXPECT_EQ(ItemData::Get("carrot"), AssetDatabase::Get<ItemData>("items/carrot"));
  EXPECT_EQ(ConstructionData::Get("chest"),
            AssetDatabase::Get<ConstructionData>("constructions/chest"));
  EXPECT_EQ(PlantData::Get("carrot_plant"), AssetDatabase::Get<PlantData>("plants/carrot_plant"));
  EXPECT_EQ(CharacterData::Get("chicken"), AssetDatabase::Get<CharacterData>("animals/chicken"));
  EXPECT_EQ(SpawnData::Get("tree"), AssetDatabase::Get<SpawnData>("spawns/tree"));
  // The all-kinds catalogue finds every kind; each kind only its own.
  EXPECT_EQ(CraftData::Get("chest"), ConstructionData::Get("chest"));
  EXPECT_EQ(CraftData::Get("chicken")->GetCharacter(), CharacterData::Get("chicken"));
  EXPECT_EQ(ItemData::Get("chest"), nullptr);
  EXPECT_EQ(ConstructionData::Get("carrot"), nullptr);
  EXPECT_EQ(CraftData::Get("chest")->GetItem(), nullptr);
  // Unknown and empty ids find nothing.
  EXPECT_EQ(ItemData::Get("nothing"), nullptr);
  EXPECT_EQ(ItemData::Get(""), nullptr);
  EXPECT_EQ(CraftData::Get("nothing"), nullptr);
  EXPECT_EQ(SpawnData::Get(""), nullptr);

  // Both hoes are in the 7: a repeated id hides the later item from Get, not from the lists.
  EXPECT_EQ(ItemData::GetAll().size(), 7u);
  EXPECT_EQ(CraftData::GetAll().size(), 10u); // 7 items, a construction, a plant, a creature
  // Three farming steps and one combat step.
  EXPECT_EQ(LevelData::GetAll().size(), 4u);
}

TEST_F(CatalogueTest, DuplicateItemIdKeepsTheFirstAndSaysSo) {
  // Opened after SetUp has already reported the duplicate, so the count of one belongs to the
  // single load below.
  engine::LogCapture log;
  ItemData::Load("");
  EXPECT_EQ(log.Count("There are two items with this ID: hoe"), 1u);
  const ItemData* hoe = ItemData::Get("hoe");
  ASSERT_NE(hoe, nullptr);
  // The path tells the two apart; the other hoe comes from items/hoe_copy.json.
  EXPECT_EQ(hoe->asset_path(), "items/hoe"); // first in load order
  EXPECT_EQ(hoe->title, "Hoe");
}

TEST_F(CatalogueTest, ReloadingKeepsOneCopyOfEach) {
  engine::LogCapture quiet;
  // With SetUp's load this makes three in a row; lists that were appended to instead of rebuilt
  // would hold 21 items, not 7.
  LoadCatalogues();
  LoadCatalogues();
  EXPECT_EQ(ItemData::GetAll().size(), 7u);
  EXPECT_EQ(CraftData::GetAll().size(), 10u);
  EXPECT_EQ(ConstructionData::GetAll().size(), 1u);
  EXPECT_EQ(LevelData::GetAll().size(), 4u);
}

TEST_F(CatalogueTest, LoadsOnlyUnderTheFolder) {
  engine::LogCapture quiet;
  // A narrower load replaces the earlier lists, so the items loaded by SetUp must be gone as well.
  LoadCatalogues("plants");
  EXPECT_EQ(Ids(CraftData::GetAll()), std::vector<std::string>{"carrot_plant"});
  EXPECT_TRUE(ItemData::GetAll().empty());
  EXPECT_EQ(ItemData::Get("carrot"), nullptr);
}

TEST_F(CatalogueTest, GroupsCompareByAsset) {
  EXPECT_EQ(Ids(CraftData::GetAllInGroup(Group("tool"))),
            (std::vector<std::string>{"chest", "hoe", "hoe", "stone"}));
  // A null group matches nothing; it does not mean "no filter".
  EXPECT_TRUE(CraftData::GetAllInGroup(nullptr).empty());
  const ItemData* hoe = ItemData::Get("hoe");
  EXPECT_TRUE(hoe->HasGroup(Group("tool")));
  EXPECT_FALSE(hoe->HasGroup(Group("food")));
  // One shared group is enough: the hoe is no food but is a tool.
  EXPECT_TRUE(hoe->HasGroup({Group("food"), Group("tool")}));
  // The vector type is spelled out because a bare {} could also initialise a null group pointer.
  EXPECT_FALSE(hoe->HasGroup(std::vector<const GroupData*>{}));
}

TEST_F(CatalogueTest, CraftableInGroupNeedsQuantityAndCraftableOrUnlocked) {
  // The callback answers whether an id is unlocked; this one leaves only the definition's own
  // craftable flag to decide.
  auto none = [](const std::string&) { return false; };
  // "stone" is craftable but makes 0; the second "hoe" is neither craftable nor unlocked.
  EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(Group("tool"), none)),
            (std::vector<std::string>{"chest", "hoe"}));
  EXPECT_TRUE(CraftData::GetAllCraftableInGroup(Group("seed"), none).empty());
  auto learned = [](const std::string& id) { return id == "carrot_seed" || id == "stone"; };
  EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(Group("seed"), learned)),
            std::vector<std::string>{"carrot_seed"});
  // Unlocking "stone" does not add it, since its quantity is still 0; "chest" and "hoe" remain.
  EXPECT_EQ(CraftData::GetAllCraftableInGroup(Group("tool"), learned).size(), 2u);
}

TEST_F(CatalogueTest, CraftCostCountsRepeatedIngredients) {
  const ItemData* hoe = ItemData::Get("hoe");
  // The recipe lists wood twice and stone once, which becomes two entries with counts 2 and 1.
  CraftCostData cost = hoe->GetCraftCost();
  EXPECT_EQ(cost.craft_items.Count(ItemData::Get("wood")), 2);
  EXPECT_EQ(cost.craft_items.Count(ItemData::Get("stone")), 1);
  EXPECT_EQ(cost.craft_items.Count(ItemData::Get("carrot")), 0);
  EXPECT_EQ(cost.craft_items.size(), 2u);
  EXPECT_EQ(cost.craft_items.begin()->first, ItemData::Get("wood")); // listed order
  EXPECT_EQ(cost.craft_near, Group("workbench"));
  EXPECT_TRUE(cost.craft_fillers.empty());
  EXPECT_TRUE(cost.craft_requirements.empty());

  // Built by hand to cover the lists the hoe leaves empty; three equal pointers must count as 3.
  ItemData item;
  const ItemData* wood = ItemData::Get("wood");
  item.craft_items = {wood, wood, wood};
  item.craft_fillers = {Group("food")};
  item.craft_requirements = {hoe, hoe};
  cost = item.GetCraftCost();
  EXPECT_EQ(cost.craft_items.Count(wood), 3);
  EXPECT_EQ(cost.craft_fillers.Count(Group("food")), 1);
  EXPECT_EQ(cost.craft_requirements.Count(hoe), 2);
  // The variable is reused, so null also shows that the hoe's workbench is not carried over.
  EXPECT_EQ(cost.craft_near, nullptr);
}

TEST_F(CatalogueTest, ReadsEnumsByNameAndByNumber) {
  EXPECT_EQ(ItemData::Get("carrot")->type, ItemType::Consumable); // "Consumable"
  EXPECT_EQ(ItemData::Get("radish")->type, ItemType::Consumable); // 10
  EXPECT_EQ(ItemData::Get("wood")->type, ItemType::Basic);        // default
  EXPECT_EQ(ItemData::Get("hoe")->durability_type, DurabilityType::UsageCount);
  EXPECT_EQ(ItemData::Get("hoe")->equip_slot, EquipSlot::Hand);

  // The null pointer only passes the enum type along to select its table.
  const engine::EnumTable& table = FkEnumTable(static_cast<BonusType*>(nullptr));
  EXPECT_EQ(table.ValueOf("ColdResist"), 30);
  EXPECT_EQ(*table.NameOf(24), "EnergyMax");
  // Enum numbers may have gaps, and a number without a name gives null, so check before
  // dereferencing NameOf.
  EXPECT_EQ(table.NameOf(25), nullptr);
}

TEST_F(CatalogueTest, WorldDefinitionsKeepTheirTemplates) {
  const PlantData* plant = PlantData::Get("carrot_plant");
  // Stops the test on a wrong count, as an index past the list falls back to the plant's own
  // template and would blur the checks below.
  ASSERT_EQ(plant->growth_stage_prefabs.size(), 3u);
  EXPECT_EQ(plant->GetStagePrefab(0), AssetDatabase::Get<engine::Template>("templates/carrot_0"));
  EXPECT_EQ(plant->GetStagePrefab(2), AssetDatabase::Get<engine::Template>("templates/carrot_2"));
  EXPECT_EQ(ItemData::Get("carrot_seed")->GetBuildData(), plant);
  EXPECT_TRUE(ItemData::Get("carrot_seed")->CanBeBuilt());
  EXPECT_EQ(ConstructionData::Get("chest")->durability_type, DurabilityType::UsageTime);
  EXPECT_TRUE(ConstructionData::Get("chest")->HasDurability());
}

} // namespace
} // namespace fk_test
