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
    auto it = living_.find(slot);
    return it == living_.end() ? nullptr : it->second;
  }

protected:
  // `slot` is the slot deriving from this view (itself).
  explicit ItemSlotView(const ItemSlot* slot) : slot_(slot) { living_[slot] = this; }
  ~ItemSlotView() { living_.erase(slot_); }
  ItemSlotView(const ItemSlotView&) = delete;
  ItemSlotView& operator=(const ItemSlotView&) = delete;

private:
  const ItemSlot* slot_;
  static inline std::unordered_map<const ItemSlot*, const ItemSlotView*> living_;
};

} // namespace Furrowkin
