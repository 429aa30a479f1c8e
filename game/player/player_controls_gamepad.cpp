/*
 * Connects the engine's gamepad to the controls that share this component's player_id. Update
 * assigns the hooks when a pad appears and mirrors the connection into gamepad_controls; the hooks
 * then poll the pad whenever ReadInput calls them. After a disconnect they stay assigned but go
 * unread, because that flag is off.
 */
#include "game/player/player_controls_gamepad.h"

#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "game/player/player_controls.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(PlayerControlsGamepad)

namespace {

using engine::GamepadButton;
using engine::Input;

bool Pressed(GamepadButton button) {
  return Input::GetGamepadButtonDown(button);
}

float Axis(GamepadButton negative, GamepadButton positive) {
  return (Pressed(positive) ? 1.0f : 0.0f) - (Pressed(negative) ? 1.0f : 0.0f);
}

// Counts buttons for as long as they are down, which keeps the camera turning; Axis counts only
// the frame of the press. Opposite buttons cancel to 0 in both.
float Held(GamepadButton negative, GamepadButton positive) {
  return (Input::GetGamepadButton(positive) ? 1.0f : 0.0f) -
         (Input::GetGamepadButton(negative) ? 1.0f : 0.0f);
}

} // namespace

void PlayerControlsGamepad::Update() {
  PlayerControls* controls = PlayerControls::Get(player_id);
  // Leaves linked_ unchanged, so a pad already connected is still linked once the controls exist.
  if (!controls) return;
  bool connected = Input::IsGamepadConnected();
  if (connected && !linked_) Link(*controls);
  if (connected != controls->gamepad_controls) controls->gamepad_controls = connected;
  linked_ = connected;
}

glm::vec2 PlayerControlsGamepad::MenuStep() {
  glm::vec2 stick = Input::GetGamepadStick(false);
  // A stick held at (0, 0.8) is returned once, then reads as zero until its length falls below
  // 0.5. Each call may change the latch, so a second call in the same frame would lose the step.
  if (glm::length(stick) < 0.5f) {
    menu_latched_ = false;
    return glm::vec2(0.0f);
  }
  if (menu_latched_) return glm::vec2(0.0f);
  menu_latched_ = true;
  return stick;
}

void PlayerControlsGamepad::Link(PlayerControls& controls) {
  controls.gamepad_move = [] { return Input::GetGamepadStick(false); };
  controls.gamepad_freelook = [] { return Input::GetGamepadStick(true); };
  controls.gamepad_camera = [] {
    return glm::vec2(Held(GamepadButton::LeftShoulder, GamepadButton::RightShoulder), 0.0f);
  };
  controls.gamepad_dpad = [] {
    return glm::vec2(Axis(GamepadButton::DpadLeft, GamepadButton::DpadRight),
                     Axis(GamepadButton::DpadDown, GamepadButton::DpadUp));
  };
  // The hook is stored in the controls and can outlive this component; the handle then yields null
  // and the hook returns zero.
  engine::Handle<PlayerControlsGamepad> self(this);
  controls.gamepad_menu = [self] {
    PlayerControlsGamepad* pad = self.Get();
    return pad ? pad->MenuStep() : glm::vec2(0.0f);
  };
  controls.gamepad_action = [] { return Pressed(GamepadButton::South); };
  controls.gamepad_accept = [] { return Pressed(GamepadButton::South); };
  controls.gamepad_cancel = [] { return Pressed(GamepadButton::East); };
  controls.gamepad_attack = [] { return Pressed(GamepadButton::West); };
  controls.gamepad_use = [] { return Pressed(GamepadButton::West); };
  controls.gamepad_jump = [] { return Pressed(GamepadButton::North); };
  controls.gamepad_craft = [] { return Pressed(GamepadButton::Back); };
  controls.gamepad_pause = [] { return Pressed(GamepadButton::Start); };
  controls.gamepad_linked = true;
}

} // namespace Furrowkin
