/*
 * Turns raw pointer events into slot events with two timers and a few flags. A left press raises
 * onClick or onClickDouble at once, Update times the long press, and leaving the cell while held
 * starts a drag that the release ends. The Button's click is swallowed when it follows a left
 * release, because the press has already raised its event. Slots register in one static list,
 * where a drop looks for its target.
 */
#include "game/ui/ui_slot.h"

#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/the_ui.h"
#include "game/ui/ui_slot_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <string>

namespace Furrowkin {

FK_COMPONENT(UISlot)

void UISlot::Awake() {
  slot_list.Add(this);
  button = gameObject().GetComponent<engine::Button>();
  rect = gameObject().GetComponent<engine::RectTransform>();
  // A panel that lists this slot has already claimed it.
  if (!parent.Get()) parent = gameObject().GetComponentInParent<UISlotPanel>();
}

void UISlot::Start() {
  if (engine::Button* b = button.Get()) {
    b->onClick.AddListener(this, [this] {
      if (release_pending_) {
        release_pending_ = false; // the pointer's press has clicked already
        return;
      }
      onClick.Invoke(this);
    });
  }
}

void UISlot::OnDestroy() {
  slot_list.Remove(this);
}

void UISlot::OnDisable() {
  // Updates no longer clear the flag once the slot is disabled; left set, it could swallow a later
  // click that came from a key.
  release_pending_ = false;
}

void UISlot::Update() {
  UpdateSlot();
}

void UISlot::UpdateSlot() {
  release_pending_ = false; // a release whose Button did not click
  float dt = engine::Time::DeltaTime();
  // Climbs from -0.3 after a click, and a second press counts as a double while it is below 0. It
  // stops near 1, since larger values mean nothing more.
  if (double_timer < 1.0f) double_timer += dt;
  if (is_holding) {
    holding_timer += dt;
    if (holding_timer > kLongClickTime && long_press_allowed_) {
      // Ends the hold before the event, so the long click fires once per press and leaving the
      // cell afterwards starts no drag.
      is_holding = false;
      onClickLong.Invoke(this);
    }
  }

  int digit = ShortcutDigit(index);
  if (digit >= 0 && PlayerControls::IsPressedByName(std::to_string(digit))) onPressKey.Invoke(this);

  key_hover = false;
  UISlotPanel* panel = parent.Get();
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  bool mouse_in_use = mouse && mouse->IsUsingMouse();
  if (panel && !mouse_in_use && panel->focused && panel->selection_index == index) key_hover = true;

  // Carries out Hide, which only clears `active`: the object goes off in the slot's next update,
  // and a Show before then cancels it.
  if (!active) gameObject().SetActive(false);
}

int UISlot::ShortcutDigit(int slot_index) {
  if (slot_index < 0) return -1; // a slot outside any panel has no key
  int k = slot_index == 9 ? 0 : slot_index + 1;
  return k <= 9 ? k : -1;
}

// ---- pointer ----

void UISlot::OnPointerDown(const engine::PointerEvent& event) {
  is_dragging = false;
  holding_timer = 0.0f;
  if (event.button == engine::MouseButton::Left) {
    // Only the primary button holds: a long press or a drag is a left one.
    is_holding = true;
    // Must be read before the branches below change the timer; a negative value here means this is
    // the second press.
    long_press_allowed_ = double_timer >= 0.0f;
    if (double_timer < 0.0f) {
      // Closes the window, so a third quick press starts over: presses at 0, 0.2 and 0.4 s give
      // click, double click, click.
      double_timer = 0.0f;
      onClickDouble.Invoke(this);
    } else {
      double_timer = -kDoubleClickTime;
      onClick.Invoke(this);
    }
  } else if (event.button == engine::MouseButton::Right) {
    onClickRight.Invoke(this);
  }
}

void UISlot::OnPointerExit(const engine::PointerEvent&) {
  if (!is_holding) return;
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  // Without mouse controls the raw left button tells whether the press is still held.
  bool held = mouse ? mouse->IsMouseHoldUI() : engine::Input::GetMouseButton(0);
  if (!held) return;
  is_holding = false;
  is_dragging = true;
  onDragStart.Invoke(this);
}

void UISlot::OnPointerUp(const engine::PointerEvent& event) {
  if (event.button == engine::MouseButton::Left) release_pending_ = true;
  is_holding = false;
  if (!is_dragging) return;
  // Cleared before the events, so a listener that asks IsDrag already gets false.
  is_dragging = false;
  onDragEnd.Invoke(this);
  glm::vec2 anchor = TheUI::ScreenToCanvasPos(event.position);
  // The dragged slot takes part in the search, so a drop nearest to its own cell raises onDragEnd
  // but no onDragTo.
  UISlot* target = GetNearestActive(anchor, kDropRange);
  if (target && target != this) onDragTo.Invoke(this, target);
}

// ---- state ----

void UISlot::Show() {
  active = true;
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void UISlot::Hide() {
  active = false;
}

bool UISlot::IsVisible() const {
  UISlotPanel* panel = parent.Get();
  return gameObject().ActiveSelf() && (!panel || panel->IsVisible());
}

void UISlot::ClickSlot() {
  onClick.Invoke(this);
}
void UISlot::ClickRightSlot() {
  onClickRight.Invoke(this);
}
void UISlot::KeyPressAccept() {
  onPressAccept.Invoke(this);
}
void UISlot::KeyPressCancel() {
  onPressCancel.Invoke(this);
}
void UISlot::KeyPressUse() {
  onPressUse.Invoke(this);
}

engine::RectTransform* UISlot::GetRect() const {
  return rect.Get();
}

UISlotPanel* UISlot::GetParent() const {
  return parent.Get();
}

glm::vec2 UISlot::GetCanvasPos() const {
  engine::RectTransform* r = rect.Get();
  glm::vec3 world = r ? r->WorldCenter() : transform().Position();
  return TheUI::ScreenToCanvasPos(glm::vec2(world));
}

// ---- class-wide ----

UISlot* UISlot::GetDrag() {
  for (UISlot* slot : slot_list.All())
    if (slot->is_dragging) return slot;
  return nullptr;
}

UISlot* UISlot::GetNearestActive(glm::vec2 anchor_pos, float range) {
  UISlot* best = nullptr;
  float best_distance = range;
  for (UISlot* slot : slot_list.All()) {
    // A slot being destroyed stays in the list until OnDestroy removes it, so it is skipped here.
    if (!slot->gameObject().ActiveInHierarchy() || slot->IsDestroying()) continue;
    float d = glm::distance(slot->GetCanvasPos(), anchor_pos);
    // `best_distance` starts at the range and shrinks, so one test covers both limits. With
    // centres 30 and 45 away the first wins; on a tie the earlier slot stays.
    if (d < best_distance) {
      best = slot;
      best_distance = d;
    }
  }
  return best;
}

const std::vector<UISlot*>& UISlot::GetAll() {
  return slot_list.All();
}

} // namespace Furrowkin
