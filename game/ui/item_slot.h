#pragma once
// One cell of an item grid: the item's icon, its quantity (above 1), its
// title while selected, its durability percent and a coloured filter for
// spoiling food, or a placeholder while empty. It belongs to an item slot
// panel, which binds it to an inventory; the slot's index is its slot
// number in that inventory.

#include "game/core/item_slot_view.h"
#include "game/ui/ui_slot.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class CraftData;
class InventoryData;
class InventoryItemData;
class ItemData;
class ItemSlotPanel;

class ItemSlot : public UISlot, public ItemSlotView {
public:
  ItemSlot() : ItemSlotView(this) {}

  // ---- settings ----
  engine::Handle<engine::UIImage> icon;
  engine::Handle<engine::Text> value;           // quantity, shown above 1
  engine::Handle<engine::Text> title;           // shown while selected
  engine::Handle<engine::Text> dura;            // durability percent and "%"
  engine::Handle<engine::UIImage> default_icon; // placeholder of an empty slot
  engine::Handle<engine::UIImage> highlight;    // selection highlight
  engine::Handle<engine::UIImage> filter;       // overlay of a spoiling item

  FK_REFLECT_DERIVED(ItemSlot, UISlot)
  FK_FIELD(icon)
  FK_FIELD(value)
  FK_FIELD(title)
  FK_FIELD(dura)
  FK_FIELD(default_icon)
  FK_FIELD(highlight)
  FK_FIELD(filter)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<engine::Animator> animator; // plays "Gain"
  const CraftData* item = nullptr;           // what the slot shows
  int quantity = 0;
  float durability = 0.0f; // shown percent
  float highlight_opacity = 1.0f;

  // ---- lifecycle ----
  void Start() override;
  void Update() override;

  // ---- drawing ----
  // Shows `item` (none: the empty slot with its placeholder).
  void SetSlot(const CraftData* item, int quantity, bool selected);
  // Shows an icon and a title that are not an item.
  void SetSlotCustom(const std::string& sicon, const std::string& title, int quantity,
                     bool selected);
  void ShowTitle();
  void SetDurability(int durability_percent, bool show_value);
  // 0 none, 1 yellow, 2 and above red (the UI root's colours).
  void SetFilter(int filter_level);
  void Select();
  void Unselect();
  void AnimateGain();

  // ---- what it shows ----
  const CraftData* GetCraftable() const { return item; }
  const ItemData* GetItem() const override;
  int GetQuantity() const { return quantity; }
  float GetDurability() const { return durability; }

  // ---- its inventory (none outside an item slot panel) ----
  ItemSlotPanel* GetItemPanel() const;
  std::string GetInventoryUID() const;
  std::shared_ptr<InventoryData> GetInventory() const;
  // ---- ItemSlotView ----
  InventorySlot GetInventorySlot() const override;
  bool IsEquipPanelSlot() const override;
  std::shared_ptr<InventoryItemData> GetInventoryItem() const;

protected:
  void UpdateItemSlot();
};

} // namespace Furrowkin
