#pragma once
// Pointer events and the interfaces that receive them. A component takes
// an event by also deriving from the handler for it:
//
//   class Slot : public engine::Component, public engine::PointerDownHandler {
//     void OnPointerDown(const engine::PointerEvent& e) override;
//   };
//
// Events start at the topmost UI element under the pointer and bubble: a
// press, release or click goes to the nearest object, from the hit element
// up through its parents, that has a component handling it (every such
// component on that object is called). Enter and exit go to every object
// from the hit element up to the first one that was already (still)
// hovered. A click reaches the object that took the press, when the
// release happens over the same object; so one press gives at most one
// click. The first touch counts as the left mouse button.

#include "engine/core/handle.h"
#include "engine/input/key_code.h"

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
  MouseButton button = MouseButton::Left;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the last frame
  glm::vec2 press_position{0.0f}; // where this button went down
  int click_count = 0;            // 2 for the second of two quick clicks on one object
  Handle<GameObject> hit;         // the topmost element under the pointer (may be empty)
  Handle<GameObject> pressed;     // the object that took this button's press
};

class PointerEnterHandler {
public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class PointerDownHandler {
public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

} // namespace engine
