#include "game/ui/key_controls_ui.h"

#include "game/player/player_controls.h"
#include "game/ui/action_selector.h"
#include "game/ui/action_selector_ui.h"
#include "game/ui/equip_panel.h"
#include "game/ui/inventory_panel.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/ui/menu_button.h"
#include "game/ui/ui_slot.h"
#include "game/ui/ui_slot_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(KeyControlsUI)

void KeyControlsUI::Awake() {
  controls_ui_list.Add(this);
}

void KeyControlsUI::OnDestroy() {
  controls_ui_list.Remove(this);
}

void KeyControlsUI::Update() {
  PlayerControls* controls = PlayerControls::Get(player_id);
  if (!controls) return;
  // A menu on screen owns the keys (its buttons step by themselves).
  if (MenuButton::IsAnyMenuVisible()) return;

  glm::vec2 dir(0.0f);
  if (controls->IsUIPressLeft())
    dir = {-1.0f, 0.0f};
  else if (controls->IsUIPressRight())
    dir = {1.0f, 0.0f};
  else if (controls->IsUIPressUp())
    dir = {0.0f, 1.0f};
  else if (controls->IsUIPressDown())
    dir = {0.0f, -1.0f};
  if (dir != glm::vec2(0.0f)) Navigate(dir);

  UISlotPanel* panel = GetFocusedPanel();
  if (panel && (!panel->IsVisible() || panel->IsSelectedInvisible())) StopNavigate();

  if (!GetFocusedPanel()) return;
  if (controls->IsPressUISelect()) OnPressSelect();
  if (controls->IsPressUIUse()) OnPressUse();
  if (controls->IsPressUICancel()) OnPressCancel();
  if (controls->IsPressAttack()) OnPressAttack();
}

// ---- navigation ----

void KeyControlsUI::Navigate(glm::vec2 dir) {
  Navigate(GetFocusedPanel(), dir);
}

void KeyControlsUI::Navigate(UISlotPanel* panel, glm::vec2 dir) {
  UISlot* current = panel ? panel->GetSelectSlot() : nullptr;
  if (!panel || !current) {
    UISlotPanel* fallback = DefaultPanel(dir);
    if (!fallback || !fallback->IsVisible()) fallback = NearestPanel(dir);
    if (fallback) fallback->Focus();
    return;
  }
  UISlot* next = nullptr;
  if (IsLeft(dir))
    next = current->left.Get();
  else if (IsRight(dir))
    next = current->right.Get();
  else if (IsUp(dir))
    next = current->top.Get();
  else if (IsDown(dir))
    next = current->down.Get();
  if (next)
    NavigateTo(next, dir);
  else
    NavigateAuto(panel, dir);
}

void KeyControlsUI::NavigateTo(UISlot* slot, glm::vec2 dir) {
  if (!slot) return;
  UISlotPanel* panel = slot->GetParent();
  if (!panel || !panel->IsVisible()) {
    // A neighbour in a closed panel: fall back to the default panels (the
    // missing panel has no selection, so this never comes back here).
    Navigate(nullptr, dir);
    return;
  }
  panel->Focus();
  panel->selection_index = slot->index;
}

void KeyControlsUI::NavigateAuto(UISlotPanel* panel, glm::vec2 dir) {
  if (!panel) return;
  int step = 0;
  if (IsLeft(dir))
    step = -1;
  else if (IsRight(dir))
    step = 1;
  else if (IsUp(dir))
    step = -panel->slots_per_row;
  else if (IsDown(dir))
    step = panel->slots_per_row;
  if (step == 0) return; // a row length of 0 never moves (and never loops)

  const int old_index = panel->selection_index;
  int index = old_index + step;
  // Over hidden slots in the same direction; one pass over the panel at most.
  for (size_t guard = 0; guard < panel->slots.size(); ++guard) {
    UISlot* slot = panel->GetSlot(index);
    if (!slot || slot->IsVisible()) break;
    index += step;
  }
  UISlot* landed = panel->GetSlot(index);
  if (landed && landed->IsVisible()) {
    panel->selection_index = index;
    return;
  }
  if (panel->unfocus_when_out)
    UISlotPanel::UnfocusAll();
  else
    panel->selection_index = old_index;
}

void KeyControlsUI::StopNavigate() {
  if (ActionSelector* selector = ActionSelector::Get(player_id)) selector->Hide(false);
  if (ActionSelectorUI* selector = ActionSelectorUI::Get(player_id)) selector->Hide(false);
  UISlotPanel::UnfocusAll();
}

void KeyControlsUI::OnPressSelect() {
  if (UISlot* slot = GetSelectedSlot()) slot->KeyPressAccept();
}

void KeyControlsUI::OnPressUse() {
  if (UISlot* slot = GetSelectedSlot()) slot->KeyPressUse();
}

void KeyControlsUI::OnPressCancel() {
  if (UISlot* slot = GetSelectedSlot()) slot->KeyPressCancel();
}

void KeyControlsUI::OnPressAttack() {
  UISlotPanel* panel = GetFocusedPanel();
  if (dynamic_cast<InventoryPanel*>(panel) || dynamic_cast<EquipPanel*>(panel)) {
    ItemSlotPanel::CancelSelectionAll();
    UISlotPanel::UnfocusAll();
  }
}

// ---- state ----

UISlotPanel* KeyControlsUI::GetFocusedPanel() const {
  return UISlotPanel::GetFocusedPanel();
}

UISlot* KeyControlsUI::GetSelectedSlot() const {
  UISlotPanel* panel = GetFocusedPanel();
  return panel ? panel->GetSelectSlot() : nullptr;
}

int KeyControlsUI::GetSelectedIndex() const {
  UISlotPanel* panel = GetFocusedPanel();
  return panel ? panel->selection_index : -1;
}

bool KeyControlsUI::IsActionSelector() const {
  ActionSelector* selector = ActionSelector::Get(player_id);
  ActionSelectorUI* selector_ui = ActionSelectorUI::Get(player_id);
  return (selector && !selector->IsFullyHidden()) || (selector_ui && !selector_ui->IsFullyHidden());
}

bool KeyControlsUI::IsPanelFocus() const {
  return GetFocusedPanel() != nullptr || IsActionSelector();
}

bool KeyControlsUI::IsPanelFocusItem() const {
  auto* slot = dynamic_cast<ItemSlot*>(GetSelectedSlot());
  return slot && slot->GetItem();
}

bool KeyControlsUI::IsGamePad() const {
  PlayerControls* controls = PlayerControls::Get(player_id);
  return controls && controls->IsGamePad();
}

UISlotPanel* KeyControlsUI::NearestPanel(glm::vec2 dir) {
  const glm::vec2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
  UISlotPanel* best = nullptr;
  float best_distance = 0.0f;
  for (UISlotPanel* panel : UISlotPanel::GetAll()) {
    if (!panel->IsVisible() || panel->CountActiveSlots() == 0) continue;
    // Menus and the action menus keep their own keys.
    if (dynamic_cast<ActionSelector*>(panel) || dynamic_cast<ActionSelectorUI*>(panel)) continue;
    UISlot* first = panel->GetSlot(0);
    if (dynamic_cast<MenuButton*>(first)) continue;
    auto* rect = panel->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    glm::vec2 offset = glm::vec2(rect->WorldCenter()) - centre;
    if (glm::dot(offset, dir) <= 0.0f) continue;
    float d = glm::length(offset);
    if (!best || d < best_distance) {
      best = panel;
      best_distance = d;
    }
  }
  return best;
}

UISlotPanel* KeyControlsUI::DefaultPanel(glm::vec2 dir) const {
  if (IsLeft(dir)) return default_left.Get();
  if (IsRight(dir)) return default_right.Get();
  if (IsUp(dir)) return default_top.Get();
  if (IsDown(dir)) return default_down.Get();
  return nullptr;
}

// ---- class-wide ----

KeyControlsUI* KeyControlsUI::Get(int player_id) {
  for (KeyControlsUI* controls : controls_ui_list.All())
    if (controls->player_id == player_id) return controls;
  return nullptr;
}

} // namespace Furrowkin
