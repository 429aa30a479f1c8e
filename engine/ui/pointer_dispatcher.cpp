/*
 * Turns mouse state into enter, exit, down, up and click calls on UI objects. Process ray casts
 * once, updates the hover and then handles each button's edges. The hit, the hovered chain and the
 * presses are kept as handles, because a handler may destroy objects between two steps. Press
 * remembers which object took the button, and Release reports to that object wherever the pointer
 * is by then.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

namespace engine {

namespace {

// Disabled components do not count, so FindHandler passes over their object and goes on to its
// parents.
template <typename H> bool HasHandler(const GameObject& object) {
  for (Component* c : object.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  return false;
}

// The object itself or its nearest parent with a live handler of kind H.
template <typename H> GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
    if (HasHandler<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Calls every live handler of kind H on the object. A handler may destroy
// or deactivate things: each one is checked again just before its call.
template <typename H, typename Call> void Execute(GameObject* object, Call&& call) {
  if (!object) return;
  // The targets are gathered first because a handler may add or remove components, which would
  // disturb a loop over Components().
  std::vector<Handle<Component>> targets;
  for (Component* c : object->Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
  for (const Handle<Component>& target : targets) {
    Component* c = target.Get();
    if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

} // namespace

GameObject* PointerDispatcher::Pressed(MouseButton button) const {
  const ButtonState& s = buttons_[static_cast<size_t>(button)];
  // Also nullptr while a button is held whose press found no handler.
  return s.active ? s.press.Get() : nullptr;
}

// Sends no exit or up events. A button still held is no longer active, so its later release is
// ignored.
void PointerDispatcher::Reset() {
  hovered_.clear();
  hit_.Reset();
  buttons_ = {};
  has_position_ = false;
}

void PointerDispatcher::Process() {
  glm::vec2 position = Input::MousePosition();
  PointerEvent base;
  base.position = position;
  // Without an earlier position the delta is zero, not a jump from the default.
  base.delta = has_position_ ? position - last_position_ : glm::vec2(0.0f);
  last_position_ = position;
  has_position_ = true;

  UIRaycastResult top;
  GameObject* hit = UIRaycaster::Raycast(position, &top) ? top.object : nullptr;
  hit_ = Handle<GameObject>(hit);
  base.hit = hit_;
  // Hover comes before the buttons, so an object entered and pressed in one frame gets its enter
  // event first.
  UpdateHover(hit, base);

  for (int b = 0; b < kMouseButtonCount; ++b) {
    auto button = static_cast<MouseButton>(b);
    bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b);
    ButtonState& s = buttons_[static_cast<size_t>(b)];
    if (down && up) {
      // Both edges in one frame: a held button came up and went down again,
      // or a quick tap went down and came up.
      if (s.active) {
        Release(button, base);
        Press(button, base);
      } else {
        Press(button, base);
        Release(button, base);
      }
    } else if (down) {
      Press(button, base);
    } else if (up) {
      Release(button, base);
    }
  }
}

void PointerDispatcher::UpdateHover(GameObject* hit, const PointerEvent& base) {
  std::vector<Handle<GameObject>> chain;
  // The chain runs from the hit object up to the root, so the first match below is the deepest
  // shared one.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    chain.emplace_back(&t->gameObject());
  // The deepest object hovered before and now: it and its parents stay.
  Handle<GameObject> common;
  // Moving from A to B under the same Panel turns A, Panel, Root into B, Panel, Root. Panel is
  // common, so only A gets an exit and only B an enter.
  for (const Handle<GameObject>& h : chain)
    if (std::find(hovered_.begin(), hovered_.end(), h) != hovered_.end()) {
      common = h;
      break;
    }
  // The new chain is stored before any handler runs, and both loops below use local lists, so a
  // handler that calls Reset does not disturb them.
  std::vector<Handle<GameObject>> old = std::move(hovered_);
  hovered_ = chain;
  for (const Handle<GameObject>& h : old) {
    if (!common.IsEmpty() && h == common) break;
    Execute<PointerExitHandler>(h.Get(), [&](PointerExitHandler& x) { x.OnPointerExit(base); });
  }
  // Enter events also go from the deepest object upwards, and stop at the shared one.
  for (const Handle<GameObject>& h : chain) {
    if (!common.IsEmpty() && h == common) break;
    Execute<PointerEnterHandler>(h.Get(), [&](PointerEnterHandler& x) { x.OnPointerEnter(base); });
  }
}

void PointerDispatcher::Press(MouseButton button, const PointerEvent& base) {
  ButtonState& s = buttons_[static_cast<size_t>(button)];
  GameObject* hit = hit_.Get();
  GameObject* down_target = FindHandler<PointerDownHandler>(hit);
  // An object that only handles clicks still becomes the pressed one, so that Release can find it.
  GameObject* press = down_target ? down_target : FindHandler<PointerClickHandler>(hit);

  // Unscaled time keeps multi-clicks working when the game is slowed or paused.
  double now = Time::UnscaledTime();
  bool repeat = press && s.last_press == Handle<GameObject>(press) &&
                now - s.last_press_time < kMultiClickSeconds;
  // Quick presses on one object count 1, 2, 3; a press on another object, on none, or too late
  // starts again at 1.
  s.click_count = repeat ? s.click_count + 1 : 1;
  s.last_press_time = now;
  s.last_press = Handle<GameObject>(press);
  // Set even when nothing took the press, so the matching release is still paired with it.
  s.active = true;
  s.press = Handle<GameObject>(press);
  s.press_position = base.position;

  PointerEvent e = base;
  e.button = button;
  e.press_position = s.press_position;
  e.click_count = s.click_count;
  e.pressed = s.press;
  // The state above is complete by now, so a handler that asks Pressed already gets this object.
  // For a click-only object down_target is null and nothing is called.
  Execute<PointerDownHandler>(down_target, [&](PointerDownHandler& x) { x.OnPointerDown(e); });
}

void PointerDispatcher::Release(MouseButton button, const PointerEvent& base) {
  ButtonState& s = buttons_[static_cast<size_t>(button)];
  if (!s.active) return;
  // Cleared before the handlers run: inside OnPointerUp, Pressed gives nullptr and the object is
  // found in e.pressed.
  s.active = false;
  PointerEvent e = base;
  e.button = button;
  e.press_position = s.press_position;
  e.click_count = s.click_count;
  e.pressed = s.press;
  GameObject* press = s.press.Get();
  s.press.Reset();
  Execute<PointerUpHandler>(press, [&](PointerUpHandler& x) { x.OnPointerUp(e); });
  // The release handlers may have destroyed or moved things: look again.
  press = e.pressed.Get();
  // A click needs the nearest click handler under the pointer to be the pressed object. Pressing A
  // and releasing over an unrelated B gives A its up event and neither a click.
  if (press && FindHandler<PointerClickHandler>(hit_.Get()) == press)
    Execute<PointerClickHandler>(press, [&](PointerClickHandler& x) { x.OnPointerClick(e); });
}

} // namespace engine
