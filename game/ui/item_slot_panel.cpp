#include "game/ui/item_slot_panel.h"

#include "game/actions/a_action.h"
#include "game/actions/m_action.h"
#include "game/core/inventory_slot.h"
#include "game/core/player_data.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/action_selector_ui.h"
#include "game/ui/item_slot.h"
#include "game/ui/player_ui.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(ItemSlotPanel)

void ItemSlotPanel::Awake() {
  UISlotPanel::Awake();
  // The class-wide functions follow these raw pointers, so OnDestroy has to take the panel out
  // again. List order also decides which panel the lookups return first.
  slot_panels.push_back(this);
  // Slots stay hidden until a refresh with a bound inventory draws them.
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* slot = handle.Get()) slot->Hide();
}

void ItemSlotPanel::Start() {
  UISlotPanel::Start();
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.AddListener(this, [this](glm::vec3, Selectable*) { CancelSelection(); });

  // The gestures collapse into a few handlers: accept acts as a click, while double click, long
  // press and use act as a right click.
  onClickSlot.AddListener(this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.AddListener(this, [this](UISlot* s) { OnClick(s); });
  onRightClickSlot.AddListener(this, [this](UISlot* s) { OnClickRight(s); });
  onDoubleClickSlot.AddListener(this, [this](UISlot* s) { OnClickRight(s); });
  onLongClickSlot.AddListener(this, [this](UISlot* s) { OnClickRight(s); });
  onPressUse.AddListener(this, [this](UISlot* s) { OnClickRight(s); });
  onDragStart.AddListener(this, [this](UISlot* s) { OnDragStart(s); });
  onDragEnd.AddListener(this, [this](UISlot* s) { OnDragEnd(s); });
  onDragTo.AddListener(this, [this](UISlot* s, UISlot* t) { OnDragTo(s, t); });
  onPressCancel.AddListener(this, [this](UISlot* s) { OnCancel(s); });
  InitPanel();
}

void ItemSlotPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  auto it = std::find(slot_panels.begin(), slot_panels.end(), this);
  if (it != slot_panels.end()) slot_panels.erase(it);
}

void ItemSlotPanel::Update() {
  UpdateItemPanel();
}

void ItemSlotPanel::UpdateItemPanel() {
  UpdateSlotPanel();
  // Repeated each frame because the player or the inventory record may appear after Start; the
  // call is virtual, so derived panels retry their binding here.
  InitPanel();
}

// ---- binding ----

void ItemSlotPanel::SetInventory(InventoryType type, const std::string& uid, int size) {
  inventory_uid = uid;
  inventory_type = type;
  inventory_size = size;
  // The size is also written into the inventory itself when it already exists; the panel stays
  // bound by type and identifier either way.
  if (std::shared_ptr<InventoryData> inventory = InventoryData::Get(type, uid))
    inventory->size = size;
}

void ItemSlotPanel::SetPlayer(PlayerCharacter* player) {
  current_player = player;
}

PlayerCharacter* ItemSlotPanel::GetPlayer() const {
  return current_player.Get();
}

int ItemSlotPanel::GetPlayerID() const {
  PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

std::shared_ptr<InventoryData> ItemSlotPanel::GetInventory() const {
  if (!IsInventorySet()) return nullptr;
  return InventoryData::Get(inventory_type, inventory_uid);
}

// Does nothing while a player is set. A panel inside a HUD waits for that HUD's player and does
// not fall back to the first one. Derived versions call this first because their binding needs the
// player.
void ItemSlotPanel::InitPanel() {
  if (IsPlayerSet()) return;
  PlayerUI* hud = gameObject().GetComponentInParent<PlayerUI>();
  PlayerCharacter* player = hud ? hud->GetPlayer() : PlayerCharacter::GetFirst();
  if (player) SetPlayer(player);
}

// ---- drawing ----

bool ItemSlotPanel::DrawSlot(ItemSlot* slot, const std::shared_ptr<InventoryItemData>& content) {
  // A missing entry, a quantity of 0 or an entry without item data all count as empty, and the
  // caller decides whether to show a placeholder or hide the slot.
  const ItemData* idata = content && content->quantity > 0 ? content->GetItem() : nullptr;
  if (!idata) return false;
  // A slot whose action menu is open is drawn as selected too.
  bool sel = slot->index == selected_slot || slot->index == selected_right_slot;
  slot->SetSlot(idata, content->quantity, sel);
  slot->SetDurability(idata->GetDurabilityPercent(content->durability),
                      ShouldShowDurability(idata, content->durability));
  slot->SetFilter(GetFilterLevel(idata, content->durability));
  return true;
}

void ItemSlotPanel::RefreshPanel() {
  std::shared_ptr<InventoryData> inventory = GetInventory();
  if (!inventory) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    auto* slot = dynamic_cast<ItemSlot*>(slots[i].Get());
    if (!slot) continue;
    int at = static_cast<int>(i);
    if (DrawSlot(slot, inventory->GetInventoryItem(at))) continue;
    // With a size of 10 and 15 slots, empty slots 0 to 9 show the placeholder and empty slots 10
    // to 14 hide. A slot past the size that still holds an item has already been drawn above.
    if (at < inventory_size)
      slot->SetSlot(nullptr, 0, false);
    else
      slot->Hide();
  }
  // Drops a selection whose item has been used up or moved away, so a later click cannot merge
  // from an empty slot.
  ItemSlot* selected = GetSelectedSlot();
  if (selected && !selected->GetCraftable()) CancelSelection();
}

// Full durability is not shown. Below that, a spoiling item at 70 percent still hides its value
// and shows it from 50 down, while other items show it from 99.
bool ItemSlotPanel::ShouldShowDurability(const ItemData* idata, float durability) {
  if (!idata || !idata->HasDurability()) return false;
  int p = idata->GetDurabilityPercent(durability);
  return p < 100 && (idata->durability_type != DurabilityType::Spoilage || p <= 50);
}

// The lower threshold is tested first: 20 gives 2, 21 to 40 give 1, and 41 gives 0.
int ItemSlotPanel::GetFilterLevel(const ItemData* idata, float durability) {
  if (!idata || !idata->HasDurability() || idata->durability_type != DurabilityType::Spoilage)
    return 0;
  int p = idata->GetDurabilityPercent(durability);
  if (p <= 20) return 2;
  if (p <= 40) return 1;
  return 0;
}

// ---- item operations ----

void ItemSlotPanel::MergeSlots(ItemSlot* selected, ItemSlot* clicked) {
  PlayerCharacter* player = GetPlayer();
  if (!selected || !clicked || !player) return;
  if (selected == clicked) {
    CancelSelection(); // a second click deselects
    return;
  }
  const ItemData* item = selected->GetItem();
  const ItemData* other = clicked->GetItem();
  if (item && other) {
    // The selected item's action on the clicked one is preferred. If there is none or it cannot
    // run, the clicked item's action is tried with the slots swapped, and only when both fail does
    // the item move.
    const MAction* merge = item->FindMergeAction(other);
    if (merge && merge->CanDoAction(player, selected, clicked)) {
      DoMergeAction(merge, selected, clicked);
      return;
    }
    const MAction* reverse = other->FindMergeAction(item);
    if (reverse && reverse->CanDoAction(player, clicked, selected)) {
      DoMergeAction(reverse, clicked, selected);
      return;
    }
  }
  MoveItem(selected, clicked);
}

void ItemSlotPanel::DoMergeAction(const MAction* action, ItemSlot* slot_action,
                                  ItemSlot* slot_other) {
  PlayerCharacter* player = GetPlayer();
  if (!action || !slot_action || !slot_other || !player) return;
  action->DoAction(player, slot_action, slot_other);
  CancelPlayerSelection();
}

// Each slot supplies its own inventory, so the two may belong to different panels. The selection
// is cleared even when there is no target slot.
void ItemSlotPanel::MoveItem(ItemSlot* slot1, ItemSlot* slot2) {
  PlayerCharacter* player = GetPlayer();
  if (!slot1 || !slot1->GetCraftable() || !player) return;
  auto* inventory = player->gameObject().GetComponent<PlayerCharacterInventory>();
  if (inventory && slot2)
    inventory->MoveItem(InventorySlot(slot1->GetInventory(), slot1->index),
                        InventorySlot(slot2->GetInventory(), slot2->index), limit_one_item);
  CancelPlayerSelection();
}

// Removes from the slot's own inventory, which need not be the one this panel shows; nothing
// happens without a player.
void ItemSlotPanel::UseItem(ItemSlot* slot, int quantity) {
  if (!slot || !GetPlayer()) return;
  if (std::shared_ptr<InventoryData> inventory = slot->GetInventory())
    inventory->RemoveItemAt(slot->index, quantity);
}

// ---- selection ----

void ItemSlotPanel::CancelSelection() {
  selected_slot = -1;
  selected_right_slot = -1;
}

void ItemSlotPanel::CancelPlayerSelection() {
  CancelSelection();
  if (PlayerUI* hud = PlayerUI::Get(GetPlayerID())) hud->CancelSelection();
}

ItemSlot* ItemSlotPanel::GetSelectedSlot() const {
  return selected_slot >= 0 ? GetSlotByIndex(selected_slot) : nullptr;
}

ItemSlot* ItemSlotPanel::GetSlotByIndex(int slot_index) const {
  return dynamic_cast<ItemSlot*>(GetSlot(slot_index));
}

// Returns the origin when there is no such slot, which callers cannot tell apart from a real
// position there.
glm::vec3 ItemSlotPanel::GetSlotWorldPosition(int slot_index) const {
  ItemSlot* slot = GetSlotByIndex(slot_index);
  if (!slot) return glm::vec3(0.0f);
  engine::RectTransform* r = slot->GetRect();
  return r ? r->WorldCenter() : slot->transform().Position();
}

void ItemSlotPanel::HideActionMenu() {
  if (ActionSelectorUI* menu = ActionSelectorUI::Get(GetPlayerID())) menu->Hide(false);
}

// ---- gestures ----

void ItemSlotPanel::OnClick(UISlot* uslot) {
  if (!uslot) return;
  // Saved before the reset below, so the handler can still tell that the click landed on the slot
  // whose menu was open.
  int menu_slot = selected_right_slot;
  HideActionMenu();
  selected_right_slot = -1;

  // Searches all panels, which is how an item selected in the bag can be merged or moved into a
  // slot here.
  ItemSlot* selected = GetSelectedSlotInAllPanels();
  auto* clicked = dynamic_cast<ItemSlot*>(uslot);
  if (uslot->index == menu_slot) {
    CancelSelection(); // the click closes the slot's menu
    return;
  }
  if (clicked && selected) {
    MergeSlots(selected, clicked);
    // Fires after the attempt whatever its outcome, including a click on the same slot that only
    // deselected.
    onMergeSlot.Invoke(selected, clicked);
    return;
  }
  if (clicked && clicked->GetCraftable()) {
    // Clears the other panels as well, since the search above returns the first selection it finds
    // and a stale one could win.
    CancelSelectionAll();
    selected_slot = clicked->index;
    PlayerCharacter* player = GetPlayer();
    if (const ItemData* item = clicked->GetItem())
      if (const AAction* action = item->FindAutoAction(player, clicked))
        action->DoSelectAction(player, clicked);
    onSelectSlot.Invoke(clicked);
  }
}

void ItemSlotPanel::OnClickRight(UISlot* uslot) {
  CancelSelection();
  HideActionMenu();
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  if (!item) return;
  PlayerCharacter* player = GetPlayer();
  if (const AAction* action = item->FindAutoAction(player, slot)) action->DoAction(player, slot);

  // The automatic action may have consumed or replaced the item, so the content is read again from
  // the inventory; the menu opens only if what is left there has actions.
  std::shared_ptr<InventoryItemData> content = slot->GetInventoryItem();
  const ItemData* held = content ? content->GetItem() : nullptr;
  if (held && !held->actions.empty()) {
    selected_right_slot = slot->index;
    if (ActionSelectorUI* menu = ActionSelectorUI::Get(GetPlayerID())) menu->Show(slot);
  }
}

void ItemSlotPanel::OnDragStart(UISlot*) {
  CancelSelection();
}

// Uses the same merge-or-move path as two clicks, with the dragged slot as the selected one;
// dropping a slot on itself just deselects.
void ItemSlotPanel::OnDragTo(UISlot* uslot, UISlot* target) {
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  auto* target_slot = dynamic_cast<ItemSlot*>(target);
  MergeSlots(slot, target_slot);
  onMergeSlot.Invoke(slot, target_slot);
}

void ItemSlotPanel::OnDragEnd(UISlot* uslot) {
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!mouse || mouse->IsMouseOverUI()) return; // a drop on a slot is OnDragTo's
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  PlayerCharacter* player = GetPlayer();
  if (!item || !player) return;
  mouse->MobileCheckRaycast();
  Selectable* select = mouse->GetNearestRaycastList(mouse->GetPointingPos());
  if (!select) return;
  // A world object has no item data to match, so the merge action is found through the groups the
  // object belongs to. Out of use range the drop does nothing, and the item stays in its slot.
  const MAction* merge =
      item->FindMergeAction([select](const GroupData* group) { return select->HasGroup(group); });
  if (merge && select->IsInUseRange(player) && merge->CanDoAction(player, slot, select))
    merge->DoAction(player, slot, select);
}

void ItemSlotPanel::OnCancel(UISlot*) {
  CancelSelectionAll();
  UnfocusAll();
}

// ---- class-wide ----

void ItemSlotPanel::CancelSelectionAll() {
  for (ItemSlotPanel* panel : slot_panels) panel->CancelSelection();
}

ItemSlot* ItemSlotPanel::GetSelectedSlotInAllPanels() {
  for (ItemSlotPanel* panel : slot_panels)
    if (ItemSlot* slot = panel->GetSelectedSlot()) return slot;
  return nullptr;
}

ItemSlot* ItemSlotPanel::GetDragSlotInAllPanels() {
  for (ItemSlotPanel* panel : slot_panels)
    if (auto* slot = dynamic_cast<ItemSlot*>(panel->GetDragSlot())) return slot;
  return nullptr;
}

// Returns the first match in registration order; asking for None finds a panel that is not bound
// yet.
ItemSlotPanel* ItemSlotPanel::Get(InventoryType type) {
  for (ItemSlotPanel* panel : slot_panels)
    if (panel->inventory_type == type) return panel;
  return nullptr;
}

ItemSlotPanel* ItemSlotPanel::Get(const std::string& inventory_uid) {
  for (ItemSlotPanel* panel : slot_panels)
    if (panel->inventory_uid == inventory_uid) return panel;
  return nullptr;
}

} // namespace Furrowkin
