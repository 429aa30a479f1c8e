/*
 * Turns pointer events into clicks and into a tint on a graphic. The pointer handlers record hover
 * and press state and retint at once, while LateUpdate picks up the remaining changes. Clicks and
 * tint both depend on IsInteractable, which also consults the canvas groups.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FK_COMPONENT(Button)

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Resolve(gameObject()).interactable;
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

Graphic* Button::Target() const {
  if (Graphic* g = target_graphic.Get()) return g;
  // The component search repeats only once the structure generation has changed. A null result is
  // cached too, so an object without a graphic isn't searched every frame.
  if (own_graphic_generation_ != RectTransform::StructureGeneration()) {
    own_graphic_ = gameObject().GetComponent<Graphic>();
    own_graphic_generation_ = RectTransform::StructureGeneration();
  }
  return own_graphic_;
}

void Button::ApplyTint() {
  Graphic* target = Target();
  if (!target) return;
  if (transition != ButtonTransition::ColorTint) {
    target->tint = glm::vec4(1.0f);
    return;
  }
  // The order sets the priority: disabled beats pressed, and pressed beats hovered. OnPointerExit
  // leaves pressed_ set, so dragging off a held button keeps pressed_color.
  if (!IsInteractable())
    target->tint = disabled_color;
  else if (pressed_)
    target->tint = pressed_color;
  else if (hovered_)
    target->tint = highlighted_color;
  else
    target->tint = normal_color;
}

void Button::OnEnable() {
  ApplyTint();
}

void Button::OnDisable() {
  // Cleared so that a button enabled again doesn't start out hovered or pressed.
  hovered_ = pressed_ = false;
  if (Graphic* target = Target()) target->tint = glm::vec4(1.0f);
}

// Groups and the flag may change without an event: the tint follows every frame.
void Button::LateUpdate() {
  ApplyTint();
}

void Button::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (e.button == MouseButton::Left) pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (e.button == MouseButton::Left) pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEvent& e) {
  if (e.button == MouseButton::Left) Press();
}

} // namespace engine
