#pragma once
// The on-screen joystick of touch devices: it appears where the thumb goes
// down in the game view (or stays where it was placed, with
// `fixed_position`) and gives a direction of length up to 1 while the thumb
// drags away from its centre. On a desktop it switches itself off, unless
// the game is told to behave like a phone (--touch).
//
// Sits on the joystick graphic of a screen-space canvas; `pin` is the knob,
// a child anchored at the graphic's centre.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Furrowkin {

class JoystickMobile : public engine::Component {
public:
  // After the pointer controls, before the player character reads it.
  static constexpr int kExecutionOrder = -400;

  // Knob travel in canvas units at full deflection.
  static constexpr float kPinTravel = 50.0f;
  // Opacity change per second.
  static constexpr float kFadeSpeed = 4.0f;

  // ---- settings ----
  int joystick_id = 0;
  float sensitivity = 0.08f; // screen heights for a full deflection
  float threshold = 0.02f;   // screen heights of dead zone
  float range = 0.1f;        // screen heights around the centre in which a press grabs it
  bool fixed_position = false;
  engine::Handle<engine::RectTransform> pin; // the knob

  FK_REFLECT(JoystickMobile)
  FK_FIELD(joystick_id)
  FK_FIELD(sensitivity)
  FK_FIELD(threshold)
  FK_FIELD(range)
  FK_FIELD(fixed_position)
  FK_FIELD(pin)
  FK_REFLECT_END

  // ---- state ----
  bool joystick_active = false;
  bool joystick_down = false;
  glm::vec2 joystick_pos{0.0f}; // screen position of the centre
  glm::vec2 joystick_dir{0.0f}; // length at most 1

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- look-ups ----
  static JoystickMobile* Get(); // the last one created
  static JoystickMobile* Get(int joystick_id);

  bool IsActive() const { return joystick_active; }
  bool IsVisible() const { return joystick_active || fixed_position; }
  glm::vec2 GetPosition() const { return joystick_pos; }
  glm::vec2 GetDir() const { return joystick_dir; }

  // One frame of the stick from the pointer (Update calls it with the
  // engine's input; tests call it directly).
  void UpdateStick(bool pressed_in_game_view, bool held, glm::vec2 pointer, int touch_count);

private:
  void UpdateGraphic();

  engine::Handle<engine::CanvasGroup> group_;
  float alpha_ = 0.0f;

  static inline engine::InstanceList<JoystickMobile> joysticks_;
  static inline engine::Handle<JoystickMobile> instance_;
};

} // namespace Furrowkin
