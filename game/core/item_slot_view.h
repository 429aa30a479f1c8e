#pragma once
// An item slot of a panel as the layers below the UI see it. The actions
// are handed the slots a player clicks as ItemSlot*, a UI class they do not
// see; they ask Of(slot) for its view: the inventory slot it shows (the
// inventory and index travel as an InventorySlot), the item it shows, and
// whether it is a slot of the equipment panel. ItemSlot (game/ui) derives
// from it.

#include "game/core/inventory_slot.h"

#include <unordered_map>

namespace Furrowkin {

class ItemData;
class ItemSlot;

class ItemSlotView {
public:
  // The slot of the inventory shown (empty when it shows none).
  virtual InventorySlot GetInventorySlot() const = 0;
  // The item the slot shows, or none.
  virtual const ItemData* GetItem() const = 0;
  // A slot of the equipment panel (what the avatar wears and holds).
  virtual bool IsEquipPanelSlot() const = 0;

  // The view of a living slot; nullptr for none.
  static const ItemSlotView* Of(const ItemSlot* slot) {
    auto it = Living().find(slot);
    return it == Living().end() ? nullptr : it->second;
  }

protected:
  // `slot` is the slot deriving from this view (itself).
  explicit ItemSlotView(const ItemSlot* slot) : slot_(slot) { Living()[slot] = this; }
  ~ItemSlotView() { Living().erase(slot_); }
  ItemSlotView(const ItemSlotView&) = delete;
  ItemSlotView& operator=(const ItemSlotView&) = delete;

private:
  const ItemSlot* slot_;
  // Never freed, so a slot destroyed as the program ends still finds it.
  static std::unordered_map<const ItemSlot*, const ItemSlotView*>& Living() {
    static auto* living = new std::unordered_map<const ItemSlot*, const ItemSlotView*>();
    return *living;
  }
};

} // namespace Furrowkin
