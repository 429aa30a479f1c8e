#pragma once
// A clickable element. A left click (press and release over it) raises
// `onClick` while the button is interactable: its own flag and every group
// above it (CanvasGroup::interactable). A button that is not interactable
// still takes the pointer, so a press on it never falls through to what is
// behind or above it. The target graphic is tinted for the button's state.
//
//   button->onClick.AddListener(this, [this] { OnClickCraft(); });

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"

#include <cstdint>
#include <glm/vec4.hpp>

namespace engine {

class Graphic;

enum class ButtonTransition { None = 0, ColorTint = 1 };
FK_ENUM(ButtonTransition, None, ColorTint)

class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
  bool interactable = true;
  // Tinted by state; empty: the first graphic on this object.
  Handle<Graphic> target_graphic;
  ButtonTransition transition = ButtonTransition::ColorTint;
  glm::vec4 normal_color{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlighted_color{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  FK_REFLECT(Button)
  FK_FIELD(interactable)
  FK_FIELD(target_graphic)
  FK_FIELD(transition)
  FK_FIELD(normal_color)
  FK_FIELD(highlighted_color)
  FK_FIELD(pressed_color)
  FK_FIELD(disabled_color)
  FK_REFLECT_END

  // Raised by a left click (or Press) while interactable.
  Event<> onClick;

  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  // A click from code or keys: raises onClick when interactable.
  void Press();
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

private:
  Graphic* Target() const;
  void ApplyTint();

  mutable Graphic* own_graphic_ = nullptr; // the graphic on this object, cached
  mutable uint64_t own_graphic_generation_ = 0;
  bool hovered_ = false;
  bool pressed_ = false;
};

} // namespace engine
