#include "data_test_fixture.h"

#include "game/data/attribute_data.h"
#include "game/data/loot_data.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <set>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::AssetDatabase;

class DemoCatalogueTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::LogCapture quiet;
    AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    LoadCatalogues();
  }
};

TEST_F(DemoCatalogueTest, EverySeedGrowsThroughStagesIntoAPlant) {
  int seeds = 0;
  for (const ItemData* item : ItemData::GetAll()) {
    if (!item->plant_data) continue;
    ++seeds;
    EXPECT_GE(item->plant_data->growth_stage_prefabs.size(), 3u) << item->id;
    // Fails if another plant with the same id was loaded first and hides this one.
    EXPECT_EQ(PlantData::Get(item->plant_data->id), item->plant_data) << item->id;
  }
  // Without this the loop would pass on content that has no seeds at all.
  EXPECT_GE(seeds, 2);
}

TEST_F(DemoCatalogueTest, EveryPlayerAttributeIsDefinedOnce) {
  // A multiset keeps repeats, so a count of 1 rules out both a missing and a doubled attribute.
  std::multiset<AttributeType> types;
  for (const AttributeData* a : AssetDatabase::GetAll<AttributeData>()) types.insert(a->type);
  for (AttributeType t : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger,
                          AttributeType::Thirst, AttributeType::Happiness, AttributeType::Heat})
    EXPECT_EQ(types.count(t), 1u) << int(t);
}

// A recipe is only playable when each ingredient can be had: gathered as
// loot, bought, or crafted itself. Fruits of crops and what the pond gives
// to a fishing rod count as gathered.
TEST_F(DemoCatalogueTest, EveryIngredientCanBeObtained) {
  std::set<const ItemData*> obtainable;
  for (const LootData* loot : AssetDatabase::GetAll<LootData>()) obtainable.insert(loot->item);
  for (const char* fruit : {"radish", "carrot", "wheat", "egg", "milk", "fish", "perch"})
    obtainable.insert(ItemData::Get(fruit));
  for (const ItemData* item : ItemData::GetAll()) {
    if (item->buy_cost > 0 || item->craft_quantity > 0) obtainable.insert(item);
  }
  for (const CraftData* data : CraftData::GetAll()) {
    if (data->craft_quantity <= 0) continue;
    for (const ItemData* ingredient : data->craft_items)
      EXPECT_TRUE(obtainable.count(ingredient)) << data->id << " needs " << ingredient->id;
  }
}

} // namespace
} // namespace fk_test
