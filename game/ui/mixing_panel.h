#pragma once
// The mixing pot's panel: the pot's contents as an item grid, a mix button
// that turns them into the first of the pot's recipes they satisfy (whole
// stacks are used up), and the result slot the player takes it from. A
// result not taken when the panel hides goes to the player's inventory, or
// to the ground beside the player when the inventory is full.

#include "game/ui/item_slot_panel.h"

#include <functional>
#include <utility>

namespace engine {
class Button;
}

namespace Furrowkin {

class CraftData;
class GroupData;
class MixingPot;

class MixingPanel : public ItemSlotPanel {
public:
  // ---- settings ----
  engine::Handle<ItemSlot> result_slot;
  engine::Handle<engine::Button> mix_button;

  FK_REFLECT_DERIVED(MixingPanel, ItemSlotPanel)
  FK_FIELD(result_slot)
  FK_FIELD(mix_button)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> player;
  engine::Handle<MixingPot> mixing_pot;
  const ItemData* crafed_item = nullptr; // mixed and not taken yet

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RefreshPanel() override;

  void ShowMixing(PlayerCharacter* who, MixingPot* pot, const std::string& uid);
  void Hide(bool instant = false) override;
  // The panel's close button.
  void OnClickClose() { Hide(false); }
  bool CanMix() const;
  void OnClickMix();
  void MixItems();
  void OnClickResult(UISlot* slot);
  // Whether the grid holds the recipe's ingredients (requirements and the
  // station are not asked for here).
  bool CanCraft(const CraftData* item, bool skip_near = false) const;
  bool HasItem(const ItemData* item, int quantity) const;
  bool HasItemInGroup(const GroupData* group, int quantity) const;
  // Whole stacks: each matching slot, in order, loses its whole stack
  // until `quantity` is reached.
  void RemoveItem(const ItemData* item, int quantity);
  void RemoveItemInGroup(const GroupData* group, int quantity);
  void RemoveAll();
  void PayCraftingCost(const CraftData* item);
  const std::string& GetStorageUID() const { return inventory_uid; }

  static MixingPanel* Get() { return instance; }

private:
  // The item and quantity the pot holds in grid slot `slot` (none: empty).
  std::pair<const ItemData*, int> ContentAt(int slot) const;
  // Walking the grid in order, whole stacks that match until `quantity` is reached.
  void RemoveStacks(const std::function<bool(const ItemData*)>& matches, int quantity);
  // The result waiting in the slot goes to the player (or beside them).
  void GiveResultBack();
  static inline MixingPanel* instance = nullptr;
};

} // namespace Furrowkin
