#include "game/ui/action_selector_ui.h"

#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/action_menu_input.h"
#include "game/ui/action_selector_button.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/ui/player_ui.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(ActionSelectorUI)

void ActionSelectorUI::Awake() {
  UISlotPanel::Awake();
  selector_list.Add(this);
  animator = gameObject().GetComponent<engine::Animator>();
  parent_ui = gameObject().GetComponentInParent<PlayerUI>();
}

void ActionSelectorUI::OnDestroy() {
  UISlotPanel::OnDestroy();
  selector_list.Remove(this);
}

void ActionSelectorUI::Start() {
  UISlotPanel::Start();
  ListenAsActionMenu(*this);
}

void ActionSelectorUI::Update() {
  UpdateSlotPanel();
  UISlotPanel* focused = UISlotPanel::GetFocusedPanel();
  if (PlayerControls::IsAnyGamePad() && IsVisible() && focused && focused != this) {
    prev_panel = focused;
    Focus();
  }
}

// ---- showing ----

void ActionSelectorUI::Show(ItemSlot* new_slot) {
  if (!new_slot || !GetPlayer()) return;
  if (IsVisible() && slot.Get() == new_slot) return;
  slot = new_slot;
  RefreshSelector();
  engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* at = new_slot->GetRect();
  if (own && at) own->SetWorldPosition(at->WorldCenter());
  if (engine::Animator* a = animator.Get()) {
    a->Rebind();
    a->SetBool("Solo", CountActiveButtons() == 1);
  }
  selection_index = 0;
  UISlotPanel::Show(false);
}

void ActionSelectorUI::Hide(bool instant) {
  if (!IsVisible()) return;
  UISlotPanel::Hide(instant);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Hide");
}

void ActionSelectorUI::RefreshSelector() {
  std::vector<ActionSelectorButton*> buttons;
  for (const engine::Handle<UISlot>& handle : slots)
    if (auto* button = dynamic_cast<ActionSelectorButton*>(handle.Get())) {
      button->Hide();
      buttons.push_back(button);
    }
  ItemSlot* target = slot.Get();
  const ItemData* item = target ? target->GetItem() : nullptr;
  if (!item) return;
  PlayerCharacter* player = GetPlayer();
  size_t next = 0;
  for (const SAction* action : item->actions) {
    if (next >= buttons.size()) break;
    if (!action || action->IsAuto() || !action->CanDoAction(player, target)) continue;
    buttons[next++]->SetButton(action);
  }
}

int ActionSelectorUI::CountActiveButtons() const {
  int count = 0;
  for (const engine::Handle<UISlot>& handle : slots)
    if (UISlot* button = handle.Get(); button && button->active) ++count;
  return count;
}

// ---- buttons and input ----

void ActionSelectorUI::OnClick(UISlot* button) {
  if (auto* entry = dynamic_cast<ActionSelectorButton*>(button)) OnClickAction(entry->GetAction());
}

void ActionSelectorUI::OnClickAction(const SAction* action) {
  ItemSlot* target = slot.Get();
  PlayerCharacter* player = GetPlayer();
  if (PlayerUI* hud = parent_ui.Get())
    hud->CancelSelection();
  else
    ItemSlotPanel::CancelSelectionAll();
  Hide(false);
  if (action && target && action->CanDoAction(player, target)) action->DoAction(player, target);
}

void ActionSelectorUI::OnAccept(UISlot* button) {
  OnClick(button);
  UnfocusAll();
  if (UISlotPanel* prev = prev_panel.Get()) prev->Focus();
}

void ActionSelectorUI::OnCancel(UISlot*) {
  ItemSlotPanel::CancelSelectionAll();
  Hide(false);
}

void ActionSelectorUI::OnMouseClick(glm::vec3, Selectable*) {
  Hide(false);
}

PlayerCharacter* ActionSelectorUI::GetPlayer() const {
  if (PlayerUI* hud = parent_ui.Get()) return hud->GetPlayer();
  return PlayerCharacter::GetFirst();
}

// ---- class-wide ----

ActionSelectorUI* ActionSelectorUI::Get(int player_id) {
  for (ActionSelectorUI* selector : selector_list.All())
    if (PlayerCharacter* player = selector->GetPlayer(); player && player->player_id == player_id)
      return selector;
  return nullptr;
}

} // namespace Furrowkin
