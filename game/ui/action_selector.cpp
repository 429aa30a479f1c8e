#include "game/ui/action_selector.h"

#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/player/the_camera.h"
#include "game/ui/action_menu_input.h"
#include "game/ui/action_selector_button.h"
#include "game/ui/the_ui.h"
#include "game/world/selectable.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(ActionSelector)

void ActionSelector::Awake() {
  UISlotPanel::Awake();
  selector_list.Add(this);
  animator = gameObject().GetComponent<engine::Animator>();
}

void ActionSelector::OnDestroy() {
  UISlotPanel::OnDestroy();
  selector_list.Remove(this);
}

void ActionSelector::Start() {
  UISlotPanel::Start();
  ListenAsActionMenu(*this);
}

void ActionSelector::Update() {
  UpdateSlotPanel();
  if (!IsVisible()) return;

  PlayerCharacter* player = character.Get();
  Selectable* target = select.Get();
  if (player && target &&
      glm::distance(interact_pos, player->GetPosition()) >
          kCloseRangeFactor * target->GetUseRange(player)) {
    Hide(false);
    return;
  }

  if (TheCamera* camera = TheCamera::Get()) {
    glm::vec3 forward = camera->transform().Forward();
    if (glm::length(forward) > 0.0001f) transform().LookAt(transform().Position() + forward);
  }

  if (!target) {
    Hide(false);
    return;
  }

  bool gamepad = PlayerControls::IsAnyGamePad();
  TheCamera* camera = TheCamera::Get();
  bool freelook = camera && camera->IsFreelook();
  if (gamepad && UISlotPanel::GetFocusedPanel() != this && !freelook) Focus();
  PlayerControls* controls = player ? PlayerControls::Get(player->player_id) : nullptr;
  if (gamepad && freelook && controls && controls->IsPressAction()) {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    glm::vec2 cursor = mouse ? mouse->GetCursorPosition() : engine::Input::MousePosition();
    for (const engine::UIRaycastResult& hit : TheUI::RaycastAllUI(cursor)) {
      for (const engine::Handle<UISlot>& handle : slots) {
        UISlot* slot = handle.Get();
        if (slot && hit.object == &slot->gameObject()) OnClick(slot);
      }
    }
  }
}

// ---- showing ----

void ActionSelector::Show(PlayerCharacter* new_character, Selectable* new_select, glm::vec3 pos) {
  if (!new_select || !new_character) return;
  if (IsVisible() && select.Get() == new_select && character.Get() == new_character) return;
  character = new_character;
  select = new_select;
  RefreshSelector();
  if (engine::Animator* a = animator.Get()) a->Rebind();
  transform().SetPosition(pos);
  interact_pos = pos;
  selection_index = 0;
  UISlotPanel::Show(false);
}

void ActionSelector::Hide(bool instant) {
  if (!IsVisible()) return;
  UISlotPanel::Hide(instant);
  select.Reset();
  character.Reset();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Hide");
}

void ActionSelector::RefreshSelector() {
  std::vector<ActionSelectorButton*> buttons;
  for (const engine::Handle<UISlot>& handle : slots)
    if (auto* button = dynamic_cast<ActionSelectorButton*>(handle.Get())) {
      button->Hide();
      buttons.push_back(button);
    }
  Selectable* target = select.Get();
  if (!target) return;
  PlayerCharacter* player = character.Get();
  size_t next = 0;
  for (const SAction* action : target->actions) {
    if (next >= buttons.size()) break;
    if (!action || action->IsAuto() || action->IsMerge()) continue;
    if (!action->CanDoAction(player, target)) continue;
    buttons[next++]->SetButton(action);
  }
}

// ---- buttons and input ----

void ActionSelector::OnClick(UISlot* slot) {
  if (auto* button = dynamic_cast<ActionSelectorButton*>(slot)) OnClickAction(button->GetAction());
}

void ActionSelector::OnClickAction(const SAction* action) {
  PlayerCharacter* player = character.Get();
  Selectable* target = select.Get();
  if (action && player && target) {
    player->FaceTorward(interact_pos);
    if (action->CanDoAction(player, target)) action->DoAction(player, target);
  }
  Hide(false);
}

void ActionSelector::OnAccept(UISlot* slot) {
  OnClick(slot);
  UnfocusAll();
}

void ActionSelector::OnCancel(UISlot*) {
  Hide(false);
}

void ActionSelector::OnMouseClick(glm::vec3, Selectable*) {
  Hide(false);
}

Selectable* ActionSelector::GetSelectable() const {
  return select.Get();
}

PlayerCharacter* ActionSelector::GetPlayer() const {
  return character.Get();
}

// ---- class-wide ----

ActionSelector* ActionSelector::Get(int player_id) {
  for (ActionSelector* selector : selector_list.All()) {
    if (!selector->character.Get()) selector->character = PlayerCharacter::Get(player_id);
    PlayerCharacter* player = selector->character.Get();
    if (player && player->player_id == player_id) return selector;
  }
  return nullptr;
}

} // namespace Furrowkin
