#pragma once
// A grid of item slots bound to one inventory of the world-state record
// (by type and identifier). It redraws its slots from the inventory ten
// times a second and turns gestures into inventory operations: a click
// selects an item; a click on another slot while one is selected merges
// the two items or moves the item there; a right click, double click, long
// press or the use key runs the item's automatic action and opens its
// action menu; a drag drops the item on another slot or on a world object.
//
// The inventory, equipment, bag and storage panels are its kinds.

#include "game/core/inventory_data.h"
#include "game/ui/ui_slot_panel.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Furrowkin {

class ItemData;
class ItemSlot;
class MAction;
class PlayerCharacter;

class ItemSlotPanel : public UISlotPanel {
public:
  // ---- settings ----
  // Moves never combine stacks and swap only single units.
  bool limit_one_item = false;

  FK_REFLECT_DERIVED(ItemSlotPanel, UISlotPanel)
  FK_FIELD(limit_one_item)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<ItemSlot*> onSelectSlot;
  engine::Event<ItemSlot*, ItemSlot*> onMergeSlot; // (selected, clicked)

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> current_player;
  InventoryType inventory_type = InventoryType::None; // None: unbound
  std::string inventory_uid;
  int inventory_size = 99; // slots at or beyond it are hidden
  int selected_slot = -1;
  int selected_right_slot = -1; // the slot whose action menu is open

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- binding ----
  void SetInventory(InventoryType type, const std::string& uid, int size);
  void SetPlayer(PlayerCharacter* player);
  PlayerCharacter* GetPlayer() const;
  bool IsPlayerSet() const { return GetPlayer() != nullptr; }
  int GetPlayerID() const;
  bool IsInventorySet() const { return inventory_type != InventoryType::None; }
  std::shared_ptr<InventoryData> GetInventory() const;
  const std::string& GetInventoryUID() const { return inventory_uid; }
  // Takes the player of the HUD around the panel, else the first player.
  virtual void InitPanel();

  void RefreshPanel() override;

  // ---- item operations ----
  void MergeSlots(ItemSlot* selected, ItemSlot* clicked);
  void DoMergeAction(const MAction* action, ItemSlot* slot_action, ItemSlot* slot_other);
  void MoveItem(ItemSlot* slot1, ItemSlot* slot2);
  void UseItem(ItemSlot* slot, int quantity);

  // ---- selection ----
  void CancelSelection();
  // Also clears the selection of the player's whole HUD.
  void CancelPlayerSelection();
  bool HasSlotSelected() const { return selected_slot >= 0; }
  int GetSelectedSlotIndex() const { return selected_slot; }
  ItemSlot* GetSelectedSlot() const;
  ItemSlot* GetSlotByIndex(int slot_index) const;
  glm::vec3 GetSlotWorldPosition(int slot_index) const;

  // ---- gestures (the slots' events arrive here) ----
  void OnClick(UISlot* slot);
  void OnClickRight(UISlot* slot);
  void OnDragStart(UISlot* slot);
  void OnDragEnd(UISlot* slot);
  void OnDragTo(UISlot* slot, UISlot* target);
  void OnCancel(UISlot* slot);

  // ---- durability display ----
  static bool ShouldShowDurability(const ItemData* idata, float durability);
  // 2 red, 1 yellow, 0 none: spoiling food at 20 and 40 percent.
  static int GetFilterLevel(const ItemData* idata, float durability);

  // ---- class-wide ----
  static void CancelSelectionAll();
  static ItemSlot* GetSelectedSlotInAllPanels();
  static ItemSlot* GetDragSlotInAllPanels();
  static ItemSlotPanel* Get(InventoryType type);
  static ItemSlotPanel* Get(const std::string& inventory_uid);
  static const std::vector<ItemSlotPanel*>& GetAll() { return slot_panels; }

protected:
  // The item panel step of one frame (Update calls it).
  void UpdateItemPanel();
  // Redraws slot `slot` from `content` (none: empty); false when empty.
  bool DrawSlot(ItemSlot* slot, const std::shared_ptr<InventoryItemData>& content);
  // The menu of this panel's player hides.
  void HideActionMenu();

private:
  static inline std::vector<ItemSlotPanel*> slot_panels;
};

} // namespace Furrowkin
