#pragma once
// What the concrete actions share: the pieces of the player character they
// work through, the energy test and cost, the equipped tool of a group, and
// the inventory behind an item slot.

#include "game/core/inventory_slot.h"
#include "game/data/data_enums.h"

#include <string>

namespace Furrowkin {

class GroupData;
class ItemData;
class ItemSlot;
class PlayerCharacter;
class PlayerCharacterAttribute;
class PlayerCharacterCraft;
class PlayerCharacterHoe;
class PlayerCharacterInventory;

class ActionTools {
public:
  // ---- the character's pieces (nullptr when it has none) ----
  static PlayerCharacterInventory* Inventory(const PlayerCharacter* character);
  static PlayerCharacterAttribute* Attributes(const PlayerCharacter* character);
  static PlayerCharacterCraft* Craft(const PlayerCharacter* character);
  static PlayerCharacterHoe* Hoe(const PlayerCharacter* character);

  // ---- energy ----
  // The character's energy is at least `energy`.
  static bool HasEnergy(const PlayerCharacter* character, float energy);
  static void SpendEnergy(const PlayerCharacter* character, float energy);
  // Adds to an attribute the character has (its attributes clamp it).
  static void AddAttribute(const PlayerCharacter* character, AttributeType type, float value);

  // ---- equipment ----
  // The first equipment slot holding an item of `group`, or -1 (also
  // without a group or an equipment record).
  static int EquippedSlotInGroup(const PlayerCharacter* character, const GroupData* group);

  // ---- item slots ----
  // The inventory and slot number behind a UI slot (empty outside a panel).
  static InventorySlot SlotOf(const ItemSlot* slot);
  // The item the slot's inventory holds there (not what the slot last showed).
  static const ItemData* ItemIn(const ItemSlot* slot);
  static int QuantityIn(const ItemSlot* slot);
  // A slot of the equipment panel, addressing an equipment slot.
  static bool IsEquipPanelSlot(const ItemSlot* slot);
};

} // namespace Furrowkin
