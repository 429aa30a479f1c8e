#pragma once
// The input facade game code reads: keys, mouse, touches and gamepad as they
// stand this frame. A back end (SDL or a script) feeds raw events through
// InputSink once per frame, in the input system's BeginFrame; everything
// read here then holds for the whole frame, so every reader sees a press
// exactly once.
//
// Screen positions are pixels with the origin at the bottom-left corner.
// The first touch acts as the left mouse button and moves the pointer, so
// pointer code written for a mouse works on a phone.

#include "engine/input/key_code.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f}; // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

// What a back end reports. Events are applied in the order they arrive; a
// key pressed and released within one frame reads as down and up that frame.
class InputSink {
public:
  virtual ~InputSink() = default;
  virtual void OnKey(KeyCode key, bool down) = 0;
  virtual void OnMouseButton(MouseButton button, bool down) = 0;
  // The pointer's absolute position (screen pixels, origin bottom-left).
  virtual void OnMouseMove(glm::vec2 position) = 0;
  // Relative movement in pixels, y up; keeps coming while the cursor is locked.
  virtual void OnMouseMotion(glm::vec2 delta) = 0;
  // Wheel steps; y > 0 is away from the player.
  virtual void OnScroll(glm::vec2 delta) = 0;
  virtual void OnTouch(int finger_id, TouchPhase phase, glm::vec2 position) = 0;
  virtual void OnText(std::string_view utf8) = 0;
  virtual void OnGamepadConnected(bool connected) = 0;
  virtual void OnGamepadButton(GamepadButton button, bool down) = 0;
  // Sticks -1..1 with y up; triggers 0..1.
  virtual void OnGamepadAxis(GamepadAxis axis, float value) = 0;
  virtual void OnQuit() = 0;
};

// What the facade asks of the device for the cursor.
class InputBackend;

class Input {
public:
  // ---- keys ----
  static bool GetKey(KeyCode key);     // held
  static bool GetKeyDown(KeyCode key); // went down this frame
  static bool GetKeyUp(KeyCode key);   // went up this frame
  // By name ("W", "1", "Space"); an unknown name reads as never pressed.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool AnyKey();
  static bool AnyKeyDown();
  // Text typed this frame (UTF-8), for text fields.
  static const std::string& TextInput();

  // ---- axes ----
  // "Horizontal"/"Vertical": -1..1 from A/D, W/S and the arrows.
  // "Mouse X"/"Mouse Y": this frame's pointer motion in pixels x 0.1.
  // "Mouse ScrollWheel": the vertical scroll of this frame. Others read 0.
  static float GetAxis(std::string_view name);

  // ---- mouse (and the first touch) ----
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
  static glm::vec2 MouseDelta();       // pixels this frame, y up
  static glm::vec2 MouseScrollDelta(); // wheel steps this frame

  // ---- touches (the first two fingers down, in the order they went down) ----
  static int TouchCount();
  static Touch GetTouch(int index); // a default Touch when out of range

  // ---- cursor ----
  // A locked cursor stays in the window centre and only motion is reported.
  static void SetCursorLocked(bool locked);
  static bool CursorLocked();
  static void SetCursorVisible(bool visible);
  static bool CursorVisible();

  // ---- gamepad (the first connected one) ----
  static bool IsGamepadConnected();
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  static float GetGamepadAxis(GamepadAxis axis);
  static glm::vec2 GetGamepadStick(bool right_stick); // y up

  // ---- application ----
  // The window was closed (or a script said "quit").
  static bool QuitRequested();

  // ---- projection hook ----
  // World point -> screen point through the main camera, installed by the
  // renderer; scripts use it for "tap world". Empty when no camera can see it.
  using WorldToScreenFn = std::function<std::optional<glm::vec2>(glm::vec3)>;
  static void SetWorldToScreen(WorldToScreenFn fn);
  static std::optional<glm::vec2> WorldToScreen(glm::vec3 world);

  // ---- for the input system and back ends ----
  // Ends the previous frame's edges (down/up flags, deltas, text, ended touches).
  static void BeginFrame();
  // Where back ends report events.
  static InputSink& Sink();
  // The device the cursor calls go to (nullptr: none).
  static void SetBackend(InputBackend* backend);
  // Everything back to nothing held (tests, world resets).
  static void Reset();
};

} // namespace engine
