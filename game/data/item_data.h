#pragma once
// An item: something that fits in an inventory slot. Beside the crafting
// fields of CraftData it says how the item is eaten, equipped, fought with,
// sold and worn out, which actions it offers, and what it becomes in the
// world (a dropped model, a construction, a plant or a creature).
//
// The class-wide catalogue `item_data` lists every item in load order;
// `item_dict` finds one by id, which gameplay code does every frame.

#include "game/actions/s_action.h"
#include "game/data/bonus_effect_data.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/craft_data.h"
#include "game/data/data_enums.h"
#include "game/data/plant_data.h"

#include "engine/content/template.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Furrowkin {

class AAction;
class MAction;

class ItemData : public CraftData {
public:
  ItemType type = ItemType::Basic;
  int inventory_max = 20; // most units in one inventory slot

  // ---- durability ----
  DurabilityType durability_type = DurabilityType::None;
  float durability = 0.0f; // uses for UsageCount, game hours otherwise

  // ---- equipment ----
  EquipSlot equip_slot = EquipSlot::None;
  EquipSide equip_side = EquipSide::Default;
  int armor = 0;
  int bag_size = 0; // above 0: an equipped bag with this many slots
  std::vector<const BonusEffectData*> equip_bonus;

  // ---- weapon ----
  WeaponType weapon_type = WeaponType::None;
  int damage = 0; // per strike; for ammunition, added to the weapon's
  float range = 1.0f;
  float attack_speed = 1.0f;    // animation speed multiplier
  float attack_cooldown = 1.0f; // seconds between attacks
  int strike_per_attack = 0;
  float strike_interval = 0.0f; // seconds between strikes of one attack

  // ---- eating ----
  int eat_hp = 0;
  int eat_energy = 0;
  int eat_hunger = 0;
  int eat_thirst = 0;
  int eat_happiness = 0;
  std::vector<const BonusEffectData*> eat_bonus;
  float eat_bonus_duration = 0.0f; // game hours

  // ---- actions and trade ----
  std::vector<const SAction*> actions; // plain, merge and automatic actions
  int buy_cost = 0;
  int sell_cost = 0; // 0 or less: cannot be sold

  // ---- what it becomes ----
  const ItemData* container_data = nullptr; // left behind when used up (an empty bottle)
  const PlantData* plant_data = nullptr;    // sown when built (a seed)
  const ConstructionData* construction_data = nullptr;
  const CharacterData* character_data = nullptr;
  const GroupData* projectile_group = nullptr;   // ammunition of a ranged weapon
  const engine::Template* item_prefab = nullptr; // lying in the world; none: cannot be dropped
  const engine::Template* equipped_prefab = nullptr;
  const engine::Template* projectile_prefab = nullptr; // fired when this is ammunition

  // ---- catalogue ----

  // Empties the catalogue and adds every item under `folder`. A second item
  // with an id already taken is reported and left out of the look-up by id;
  // the first one keeps the id.
  static void Load(std::string_view folder);
  // The item of this id, or nullptr (also for an empty id).
  static const ItemData* Get(const std::string& item_id);
  static const std::vector<const ItemData*>& GetAll();

  // ---- queries ----

  bool HasDurability() const;
  // 0..100, rounded half to even; 0 when the full durability is 0.01 or less.
  int GetDurabilityPercent(float current_durability) const;
  bool IsWeapon() const;
  bool IsMeleeWeapon() const;
  bool IsRangedWeapon() const;
  bool IsBag() const;
  bool CanBeDropped() const;
  bool CanBeBuilt() const;
  // What building this item places: its construction, else plant, else creature.
  const CraftData* GetBuildData() const;

  // The first merge action whose target group is unset or one of `other`'s groups.
  const MAction* FindMergeAction(const ItemData* other) const;
  // The same for any party that answers `has_group` (a world object's groups).
  const MAction* FindMergeAction(const std::function<bool(const GroupData*)>& has_group) const;
  // The first automatic action that can run on the slot now.
  const AAction* FindAutoAction(PlayerCharacter* character, ItemSlot* islot) const;

  FK_REFLECT_DERIVED(ItemData, CraftData)
  FK_FIELD(type)
  FK_FIELD(inventory_max)
  FK_FIELD(durability_type)
  FK_FIELD(durability)
  FK_FIELD(equip_slot)
  FK_FIELD(equip_side)
  FK_FIELD(armor)
  FK_FIELD(bag_size)
  FK_FIELD(equip_bonus)
  FK_FIELD(weapon_type)
  FK_FIELD(damage)
  FK_FIELD(range)
  FK_FIELD(attack_speed)
  FK_FIELD(attack_cooldown)
  FK_FIELD(strike_per_attack)
  FK_FIELD(strike_interval)
  FK_FIELD(eat_hp)
  FK_FIELD(eat_energy)
  FK_FIELD(eat_hunger)
  FK_FIELD(eat_thirst)
  FK_FIELD(eat_happiness)
  FK_FIELD(eat_bonus)
  FK_FIELD(eat_bonus_duration)
  FK_FIELD(actions)
  FK_FIELD(buy_cost)
  FK_FIELD(sell_cost)
  FK_FIELD(container_data)
  FK_FIELD(plant_data)
  FK_FIELD(construction_data)
  FK_FIELD(character_data)
  FK_FIELD(projectile_group)
  FK_FIELD(item_prefab)
  FK_FIELD(equipped_prefab)
  FK_FIELD(projectile_prefab)
  FK_REFLECT_END

private:
  static std::vector<const ItemData*> item_data;
  static std::unordered_map<std::string, const ItemData*> item_dict;
};

} // namespace Furrowkin
