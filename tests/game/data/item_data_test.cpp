#include "game/actions/a_action.h"
#include "game/actions/m_action.h"
#include "game/data/bonus_effect_data.h"
#include "game/data/item_data.h"

#include <gtest/gtest.h>

namespace fk_test {
namespace {

using namespace Furrowkin;

struct TestMerge : MAction {};
// The answer is set by the test and ignores both arguments, which is why null can be passed for
// them.
struct TestAuto : AAction {
  bool can = true;
  bool CanDoAction(PlayerCharacter*, ItemSlot*) const override { return can; }
};
// Neither merge nor auto: an entry the lookups must step over.
struct TestPlain : SAction {};

TEST(ItemDataTest, DurabilityPercentRoundsHalfToEven) {
  struct Case {
    float full, current;
    int percent;
  };
  // The percentage is clamped to 0 to 100 and halves go to the even neighbour: 1 of 8 is 12.5 and
  // gives 12, while 3.5 gives 4. A full value of 0 gives 0 instead of dividing by zero, and so
  // does 0.01, although current equals full there.
  const Case cases[] = {
      {100, 2.5f, 2},    {100, 3.5f, 4}, {100, 50, 50}, {100, 150, 100}, {100, -5, 0},
      {0.01f, 0.01f, 0}, {0, 5, 0},      {10, 10, 100}, {8, 1, 12}, // 12.5 -> 12
  };
  for (const Case& c : cases) {
    ItemData item;
    item.durability = c.full;
    EXPECT_EQ(item.GetDurabilityPercent(c.current), c.percent)
        << "full " << c.full << ", current " << c.current;
  }
}

TEST(ItemDataTest, DurabilityNeedsATypeAndATenth) {
  ItemData item;
  item.durability = 5;
  EXPECT_FALSE(item.HasDurability());
  item.durability_type = DurabilityType::Spoilage;
  EXPECT_TRUE(item.HasDurability());
  // The type is still set, so it is the amount below a tenth that switches durability off.
  item.durability = 0.05f;
  EXPECT_FALSE(item.HasDurability());
}

TEST(ItemDataTest, WeaponsAndBagsMustBeEquipment) {
  ItemData item;
  item.weapon_type = WeaponType::WeaponRanged;
  item.bag_size = 8;
  // Weapon type and bag size are both filled in, yet count for nothing until the item type is
  // Equipment.
  EXPECT_FALSE(item.IsWeapon());
  EXPECT_FALSE(item.IsRangedWeapon());
  EXPECT_FALSE(item.IsBag());
  item.type = ItemType::Equipment;
  EXPECT_TRUE(item.IsWeapon());
  EXPECT_TRUE(item.IsRangedWeapon());
  EXPECT_FALSE(item.IsMeleeWeapon());
  EXPECT_TRUE(item.IsBag());
}

TEST(ItemDataTest, BuildDataPrefersConstructionThenPlantThenCreature) {
  ConstructionData construction;
  PlantData plant;
  CharacterData creature;
  ItemData item;
  EXPECT_FALSE(item.CanBeBuilt());
  EXPECT_EQ(item.GetBuildData(), nullptr);
  // Links are added from lowest to highest priority and never cleared, so each new one must win
  // over those already set.
  item.character_data = &creature;
  EXPECT_EQ(item.GetBuildData(), &creature);
  item.plant_data = &plant;
  EXPECT_EQ(item.GetBuildData(), &plant);
  item.construction_data = &construction;
  EXPECT_EQ(item.GetBuildData(), &construction);
  EXPECT_TRUE(item.CanBeBuilt());
  EXPECT_EQ(item.GetBuildData()->GetConstruction(), &construction);
}

TEST(ItemDataTest, FindMergeActionMatchesTheTargetGroup) {
  GroupData soil, plant_group;
  TestPlain plain;
  TestMerge on_soil, on_anything;
  on_soil.merge_target = &soil;
  ItemData can, seedling, stone;
  // The wanted group comes second, so a check of the first group alone would fail.
  seedling.groups = {&plant_group, &soil};
  can.actions = {&plain, &on_soil, &on_anything};

  // The untargeted merge would accept the seedling too; the targeted one is found because it is
  // listed earlier.
  EXPECT_EQ(can.FindMergeAction(&seedling), &on_soil);
  EXPECT_EQ(can.FindMergeAction(&stone), &on_anything); // no target: any other item
  // Null matches no merge, not even the untargeted one. The cast selects the item overload over
  // the one taking a callback.
  EXPECT_EQ(can.FindMergeAction(static_cast<const ItemData*>(nullptr)), nullptr);
  // The callback form asks only about groups, so a target that is not an item can be matched as
  // well.
  EXPECT_EQ(can.FindMergeAction([&](const GroupData* g) { return g == &soil; }), &on_soil);

  EXPECT_TRUE(on_soil.AcceptsItem(&seedling));
  EXPECT_FALSE(on_soil.AcceptsItem(&stone));
  EXPECT_TRUE(on_anything.AcceptsItem(&stone));
  EXPECT_FALSE(on_anything.AcceptsItem(nullptr));

  can.actions = {&plain, &on_soil};
  // With the untargeted merge gone, nothing fits an item that has no groups.
  EXPECT_EQ(can.FindMergeAction(&stone), nullptr);
  EXPECT_TRUE(on_soil.IsMerge());
  EXPECT_FALSE(on_soil.IsAuto());
  EXPECT_FALSE(plain.IsMerge());
}

TEST(ItemDataTest, FindAutoActionTakesTheFirstThatCanRun) {
  TestMerge merge;
  TestAuto cannot, can;
  cannot.can = false;
  ItemData item;
  // The merge is passed over as not automatic and the next entry refuses, which leaves the third.
  item.actions = {&merge, &cannot, &can};
  EXPECT_EQ(item.FindAutoAction(nullptr, nullptr), &can);
  EXPECT_TRUE(can.IsAuto());
  can.can = false;
  EXPECT_EQ(item.FindAutoAction(nullptr, nullptr), nullptr);
}

TEST(ItemDataTest, MergeWithoutTargetIsNeverOfferedFromAMenu) {
  TestMerge merge;
  // The cast states which overload is meant, the one for an item slot.
  EXPECT_FALSE(merge.CanDoAction(nullptr, static_cast<ItemSlot*>(nullptr)));
}

TEST(PlantDataTest, StagesOutsideTheListUseThePlantTemplate) {
  engine::Template seedling, growing, ripe;
  PlantData plant;
  plant.plant_prefab = &ripe;
  // Two stages make 0 and 1 the valid indexes; -1 and 2 lie just outside on either side.
  plant.growth_stage_prefabs = {&seedling, &growing};
  EXPECT_EQ(plant.GetStagePrefab(0), &seedling);
  EXPECT_EQ(plant.GetStagePrefab(1), &growing);
  EXPECT_EQ(plant.GetStagePrefab(-1), &ripe);
  EXPECT_EQ(plant.GetStagePrefab(2), &ripe);
}

TEST(BonusEffectDataTest, AttributeBonuses) {
  struct Case {
    AttributeType attribute;
    BonusType up, max;
  };
  // Heat has a resistance but no maximum bonus, and attributes without a bonus must map to None.
  const Case cases[] = {
      {AttributeType::Health, BonusType::HealthUp, BonusType::HealthMax},
      {AttributeType::Energy, BonusType::EnergyUp, BonusType::EnergyMax},
      {AttributeType::Happiness, BonusType::HappyUp, BonusType::HappyMax},
      {AttributeType::Hunger, BonusType::HungerUp, BonusType::HungerMax},
      {AttributeType::Thirst, BonusType::ThirstUp, BonusType::ThirstMax},
      {AttributeType::Heat, BonusType::ColdResist, BonusType::None},
      {AttributeType::Attribute5, BonusType::None, BonusType::None},
      {AttributeType::None, BonusType::None, BonusType::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BonusEffectData::GetAttributeBonusType(c.attribute), c.up) << int(c.attribute);
    EXPECT_EQ(BonusEffectData::GetAttributeMaxBonusType(c.attribute), c.max) << int(c.attribute);
  }
}

} // namespace
} // namespace fk_test
