#pragma once
// Turns the pointer (mouse, or the first touch) into pointer events on UI
// elements, once per frame: a ray cast at the pointer, enter and exit for
// what came under it or left it, then for each button a press, a release
// and, when the release is over the object that took the press, a click.
// A press and release within one frame still gives one press, one release
// and one click. See pointer_event.h for where each event goes.

#include "engine/core/handle.h"
#include "engine/input/key_code.h"
#include "engine/ui/pointer_event.h"

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class GameObject;

class PointerDispatcher {
public:
  // Two presses on one object closer than this count as a double click.
  static constexpr double kMultiClickSeconds = 0.3;

  // Reads the input of this frame and delivers its events.
  void Process();
  // Forgets every press and hover without sending anything.
  void Reset();

  // The topmost element under the pointer as of the last Process.
  GameObject* Hovered() const { return hit_.Get(); }
  bool IsPointerOverUI() const { return Hovered() != nullptr; }
  // The object holding `button`'s press, while the button is held.
  GameObject* Pressed(MouseButton button) const;

private:
  struct ButtonState {
    bool active = false; // went down and has not come up
    Handle<GameObject> press;
    glm::vec2 press_position{0.0f};
    int click_count = 0;
    double last_press_time = -1e9;
    Handle<GameObject> last_press;
  };

  void UpdateHover(GameObject* hit, const PointerEvent& base);
  void Press(MouseButton button, const PointerEvent& base);
  void Release(MouseButton button, const PointerEvent& base);

  std::vector<Handle<GameObject>> hovered_; // the hit element, then its parents
  Handle<GameObject> hit_;
  std::array<ButtonState, kMouseButtonCount> buttons_{};
  glm::vec2 last_position_{0.0f};
  bool has_position_ = false;
};

} // namespace engine
