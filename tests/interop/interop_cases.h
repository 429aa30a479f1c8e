#pragma once
// The records both sides build for the exchange tests. Interop.cs builds the
// same ones, operation for operation, so the two dumps must agree on every
// field, every map's order, Version and HashSize.

#include "game/core/player_data.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace interop {

using namespace Furrowkin;

// A constant, since the current time would differ between the two sides. It is above 2^53, so a
// detour through a double would lose its last digits.
inline engine::DateTime FixedTime() {
  return engine::DateTime{638461098451234567, engine::DateTime::Kind::Local};
}

inline std::shared_ptr<PlayerData> Blank(const std::string& name) {
  auto p = std::make_shared<PlayerData>();
  p->filename = name;
  p->version = "1.0.0";
  p->last_save = FixedTime();
  return p;
}

// Copies the bits instead of converting the number, which keeps a NaN's sign and payload intact.
inline float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

inline std::shared_ptr<PlayerData> BuildEmpty() {
  return Blank("empty");
}

// Each call makes a separate object, even for equal arguments. To share a stack, copy the pointer.
inline std::shared_ptr<InventoryItemData> Item(const char* id, int q, float d, const char* uid) {
  return std::make_shared<InventoryItemData>(id, q, d, uid);
}

// Null texts beside empty ones, where a record holds texts.
inline std::shared_ptr<PlayerData> BuildNulls() {
  const auto null = engine::NullableString::Null();
  auto p = Blank("nulls");
  p->version = null;
  auto chest = std::make_shared<InventoryData>(InventoryType::Storage, "chest");
  auto a1 = Item("", 1, 0.5f, "a1");
  a1->item_id = null;
  chest->items.Set(0, a1);
  auto second = Item("", 2, 0.0f, "");
  second->uid = null;
  chest->items.Set(1, second);
  p->inventories.Set("chest", chest);
  auto d1 = std::make_shared<DroppedItemData>();
  d1->uid = "d1";
  d1->item_id = null;
  d1->quantity = 1;
  p->dropped_items.Set("d1", d1);
  auto pc = std::make_shared<PlayerCharacterData>(0);
  auto farming = std::make_shared<PlayerLevelData>("");
  farming->id = null;
  pc->levels.Set("farming", farming);
  auto pet = std::make_shared<PlayerPetData>("", "");
  pet->uid = null;
  pc->pets.Set("p1", pet);
  p->player_characters.Set(0, pc);
  p->unique_strings.Set("none", null);
  p->unique_strings.Set("empty", "");
  return p;
}

inline std::shared_ptr<PlayerData> BuildFull() {
  auto p = Blank("full");
  p->world_seed = -5;
  p->current_scene = "Farm";
  p->current_entry_index = -1;
  p->day = 17;
  p->day_time = 23.999f;
  p->play_time = 12345.5f;
  p->new_day = false;
  p->master_volume = 0.5f;
  p->music_volume = 0.0f;
  p->sfx_volume = 1.0f;
  const std::string farm = "Farm";

  auto pc0 = std::make_shared<PlayerCharacterData>(0);
  // 3e-40 is below the smallest normal float, so it becomes zero wherever subnormals are flushed.
  pc0->position = Vector3Data(1.5f, -2.0f, 3e-40f);
  pc0->gold = 1000;
  auto farming = std::make_shared<PlayerLevelData>("farming");
  farming->level = 3;
  farming->xp = 250;
  pc0->levels.Set("farming", farming);
  pc0->levels.Set("combat", std::make_shared<PlayerLevelData>("combat"));
  pc0->attributes.Set(AttributeType::Health, 80.0f);
  pc0->attributes.Set(AttributeType::Energy, 12.25f);
  pc0->attributes.Set(AttributeType::Hunger, 0.0f);
  // In a .NET Dictionary the next new key takes the freed slot, so Heat ends up between Health and
  // Hunger. Its -0.0 equals 0.0 in a comparison and differs only in the sign bit.
  pc0->attributes.Remove(AttributeType::Energy);
  pc0->attributes.Set(AttributeType::Heat, -0.0f);
  pc0->timed_bonus_effects.Set(BonusType::SpeedBoost,
                               std::make_shared<TimedBonusData>(BonusType::SpeedBoost, 2.0f, 1.5f));
  pc0->timed_bonus_effects.Set(BonusType::HealthMax,
                               std::make_shared<TimedBonusData>(BonusType::HealthMax, 0.5f, 20.0f));
  pc0->crafted_count.Set("bread", 3);
  pc0->kill_count.Set("wolf", 1);
  pc0->kill_count.Set("wolf", 2);
  pc0->unlocked_ids.Set("bread", true);
  pc0->unlocked_ids.Set("cake", false);
  pc0->pets.Set("dog1", std::make_shared<PlayerPetData>("dog", "dog1"));
  p->player_characters.Set(0, pc0);
  p->player_characters.Set(3, std::make_shared<PlayerCharacterData>(3));

  auto inv = std::make_shared<InventoryData>(InventoryType::Inventory, "player_0");
  inv->size = 15;
  inv->items.Set(0, Item("hoe", 1, 10.0f, "h1"));
  inv->items.Set(4, Item("apple", 5, 0.5f, "ap1"));
  auto equip = std::make_shared<InventoryData>(InventoryType::Equipment, "player_equip_0");
  // Find points at the stored pointer, and copying that shares the item. Slot 0 must be filled
  // first, as the result is dereferenced unchecked.
  equip->items.Set(10, *inv->items.Find(0)); // one stack in two inventories
  auto chest = std::make_shared<InventoryData>(InventoryType::Storage, "chest1");
  chest->items.Set(0, Item("seed", 20, 1.0f, "s1"));
  chest->items.Set(1, Item("seed", 3, 1.0f, "s2"));
  chest->items.Remove(0);
  chest->items.Set(2, Item("stone", 1, 0.0f, "st"));
  auto bag = std::make_shared<InventoryData>(InventoryType::Bag, "bag1");
  bag->items.Set(0, Item("rope", 1, 1.0f, "r1"));
  // Not the same as a map never filled: a .NET Dictionary keeps its table when cleared, so
  // HashSize stays above 0.
  bag->items.Clear();
  p->inventories.Set("player_0", inv);
  p->inventories.Set("player_equip_0", equip);
  p->inventories.Set("chest1", chest);
  p->inventories.Set("bag1", bag);

  for (const char* k : {"a", "b", "c", "d", "e"}) p->unique_ids.Set(k, k[0] - 'a' + 1);
  // Freed slots are reused last first: x takes d's place, y takes b's and z is appended, giving a,
  // y, c, x, e, z.
  p->unique_ids.Remove("b");
  p->unique_ids.Remove("d");
  p->unique_ids.Set("x", 24);
  p->unique_ids.Set("y", 25);
  p->unique_ids.Set("z", 26);

  p->unique_floats.Set("nan", FromBits(0xffc00000u)); // .NET's float.NaN
  p->unique_floats.Set("negzero", -0.0f);
  p->unique_floats.Set("max", std::numeric_limits<float>::max());
  p->unique_floats.Set("tiny", std::numeric_limits<float>::denorm_min());
  p->unique_floats.Set("third", 1.0f / 3.0f);
  p->unique_floats.Set("inf", std::numeric_limits<float>::infinity());

  // Mixes characters of one to four UTF-8 bytes, so byte length and character count differ. The
  // last one takes two UTF-16 units in .NET.
  p->unique_strings.Set("greeting", "Grüß Gott — こんにちは 🐓");
  p->unique_strings.Set("empty", "");
  p->unique_strings.Set("quote", "say \"hi\"\n\ttab\\");
  p->unique_strings.Set("farm1", farm);
  p->unique_strings.Set("farm2", farm);
  p->unique_strings.Set("农场", "farm");

  for (const char* k : {"r1", "r2", "r3"}) p->removed_objects.Set(k, 1);
  p->removed_objects.Remove("r2");
  p->removed_objects.Set("r4", 1);
  p->hidden_objects.Set("h1", 1);
  p->hidden_objects.Set("h2", 0);
  // Overwriting keeps h1 in first place, and an entry of 0 is still an entry.
  p->hidden_objects.Set("h1", 0);

  // The braces fill members by position, so the values must follow the order of the struct's
  // declaration.
  auto d1 = std::make_shared<DroppedItemData>();
  *d1 = DroppedItemData{"d1", "apple", farm, Vector3Data(1, 2, 3), 4, 0.75f};
  auto d2 = std::make_shared<DroppedItemData>();
  *d2 = DroppedItemData{"d2", "seed", farm, Vector3Data(0, 0, 0), 1, 0.0f};
  p->dropped_items.Set("d1", d1);
  p->dropped_items.Set("d2", d2);
  auto b1 = std::make_shared<BuiltConstructionData>();
  *b1 = BuiltConstructionData{
      "b1", "fence", farm, Vector3Data(4, 5, 6), QuaternionData(0, 0.7071068f, 0, 0.7071068f),
      99.5f};
  p->built_constructions.Set("b1", b1);
  auto p1 = std::make_shared<SowedPlantData>();
  *p1 = SowedPlantData{"p1", "carrot", farm, Vector3Data(7, 0, 7), QuaternionData(0, 0, 0, 1), 2};
  p->sowed_plants.Set("p1", p1);
  auto c1 = std::make_shared<TrainedCharacterData>();
  *c1 =
      TrainedCharacterData{"c1", "chicken", farm, Vector3Data(1, 0, 1), QuaternionData(0, 0, 0, 1)};
  p->trained_characters.Set("c1", c1);
  // The map key is the second value here, while in the records above it comes first.
  auto s1 = std::make_shared<SpawnedData>();
  *s1 = SpawnedData{"rock", "s1", "Cave", Vector3Data(1, 1, 1), QuaternionData(0, 0, 0, 1), 1.25f};
  p->spawned_objects.Set("s1", s1);
  p->spawned_objects.Remove("s1");
  auto deer = std::make_shared<SceneObjectData>();
  *deer = SceneObjectData{"deer", "Forest", Vector3Data(9, 9, 9), QuaternionData(0, 0, 0, 1)};
  p->scene_objects.Set("deer", deer);
  // Both keys hold one object, and the reading test checks that they still do after loading.
  p->scene_objects.Set("deer_alias", deer);
  return p;
}

// The generator both sides share for the many-entries case.
struct Lcg {
  uint32_t s = 12345;
  int Next() {
    // Unsigned arithmetic wraps at 2^32, and the sequence relies on it. From the seed the first
    // two results are 21468 and 9988.
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) & 0x7fff);
  }
};

inline std::shared_ptr<PlayerData> BuildMany() {
  auto p = Blank("many");
  Lcg r;
  for (int i = 0; i < 3000; ++i) {
    // The key is drawn before the action, two draws per round. The first round gives 21468 % 500,
    // so k468, and 9988 % 4 is 0, so it is set. With 500 keys for 3000 rounds, most rounds
    // overwrite, remove or refill.
    std::string key = "k" + std::to_string(r.Next() % 500);
    if (r.Next() % 4 == 3)
      p->unique_ids.Remove(key);
    else
      p->unique_ids.Set(key, i);
  }
  // Carries on with the same generator, so these keys depend on the exact number of draws made
  // above.
  for (int i = 0; i < 600; ++i) {
    std::string key = "i" + std::to_string(r.Next() % 200);
    if (r.Next() % 5 == 0) {
      p->dropped_items.Remove(key);
      continue;
    }
    auto d = std::make_shared<DroppedItemData>();
    *d = DroppedItemData{
        key,
        "item" + std::to_string(i % 7),
        "Farm",
        Vector3Data(static_cast<float>(i), static_cast<float>(-i), 0.5f * static_cast<float>(i)),
        i,
        static_cast<float>(i) / 3.0f};
    p->dropped_items.Set(key, d);
  }
  return p;
}

struct Case {
  const char* name;
  std::shared_ptr<PlayerData> (*build)();
};
inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"empty", BuildEmpty}, {"full", BuildFull}, {"many", BuildMany}, {"nulls", BuildNulls}};
  return cases;
}

} // namespace interop
