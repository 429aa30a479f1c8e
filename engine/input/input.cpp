/*
 * Holds the process's single input state and serves it to game code through static getters. Each
 * frame runs in a fixed order: BeginFrame clears the last frame's edges and deltas, the back end
 * reports events through Sink, and the getters read the result. Held flags, pad axes and the
 * pointer position carry over between frames, while down, up, motion, scroll and text last one
 * frame. The oldest touch also drives the left mouse button and the pointer. Cursor requests are
 * remembered here and passed to the device.
 */
#include "engine/input/input.h"

#include "engine/input/input_backend.h"

#include <array>
#include <vector>

namespace engine {
namespace {

// One button's level and its two edges. Set raises an edge only when the level changes, so a
// repeated down while held adds nothing. A press and release in one frame leave down and up both
// true and held false, so a quick tap is not lost.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;

  void Set(bool pressed) {
    if (pressed && !held) down = true;
    if (!pressed && held) up = true;
    held = pressed;
  }
  void EndFrame() { down = up = false; }
};

struct TouchSlot {
  Touch touch;
  bool moved = false;
};

// The live state behind the facade: one per process, like the devices.
class InputState final : public InputSink {
public:
  std::array<ButtonState, kKeyCount> keys{};
  std::array<ButtonState, kMouseButtonCount> mouse{};
  std::array<ButtonState, kGamepadButtonCount> pad_buttons{};
  std::array<float, kGamepadAxisCount> pad_axes{};
  glm::vec2 mouse_position{0.0f};
  glm::vec2 mouse_delta{0.0f};
  glm::vec2 scroll{0.0f};
  std::vector<TouchSlot> touches;
  std::string text;
  bool any_key_down = false;
  bool pad_connected = false;
  bool quit = false;
  bool cursor_locked = false;
  bool cursor_visible = true;
  InputBackend* backend = nullptr;
  Input::WorldToScreenFn world_to_screen;

  void BeginFrame() {
    for (auto& k : keys) k.EndFrame();
    for (auto& m : mouse) m.EndFrame();
    for (auto& b : pad_buttons) b.EndFrame();
    mouse_delta = glm::vec2(0.0f);
    scroll = glm::vec2(0.0f);
    text.clear();
    any_key_down = false;
    // Ended touches are dropped here rather than when they end, so readers get one frame in which
    // to see the final phase.
    std::erase_if(touches, [](const TouchSlot& t) {
      return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) {
      // A finger that sends no event this frame stays Stationary with a zero delta.
      t.touch.phase = TouchPhase::Stationary;
      t.touch.delta = glm::vec2(0.0f);
      t.moved = false;
    }
  }

  void OnKey(KeyCode key, bool down) override {
    int index = static_cast<int>(key);
    // Index 0 is rejected along with out-of-range values, so it never counts as a key.
    if (index <= 0 || index >= kKeyCount) return;
    // Tested before Set, which overwrites held; afterwards a new press would look like a repeat.
    if (down && !keys[index].held) any_key_down = true;
    keys[index].Set(down);
  }
  void OnMouseButton(MouseButton button, bool down) override {
    int index = static_cast<int>(button);
    if (index < 0 || index >= kMouseButtonCount) return;
    mouse[index].Set(down);
  }
  void OnMouseMove(glm::vec2 position) override { mouse_position = position; }
  void OnMouseMotion(glm::vec2 delta) override { mouse_delta += delta; }
  void OnScroll(glm::vec2 delta) override { scroll += delta; }
  void OnText(std::string_view utf8) override { text.append(utf8); }
  void OnGamepadConnected(bool connected) override {
    pad_connected = connected;
    if (!connected) {
      // Releasing through Set gives held buttons an up edge, and zeroing the axes keeps a pushed
      // stick from reading as pushed after the pad is gone.
      for (auto& b : pad_buttons) b.Set(false);
      pad_axes.fill(0.0f);
    }
  }
  void OnGamepadButton(GamepadButton button, bool down) override {
    int index = static_cast<int>(button);
    if (index < 0 || index >= kGamepadButtonCount) return;
    pad_buttons[index].Set(down);
  }
  void OnGamepadAxis(GamepadAxis axis, float value) override {
    int index = static_cast<int>(axis);
    if (index < 0 || index >= kGamepadAxisCount) return;
    pad_axes[index] = value;
  }
  void OnQuit() override { quit = true; }

  // Tracks one live slot per finger id. Events for a finger that never began are ignored, and the
  // delta adds up over the frame: moves from x 10 to 14 to 20 give a delta of 10, not 6.
  void OnTouch(int finger_id, TouchPhase phase, glm::vec2 position) override {
    TouchSlot* slot = nullptr;
    // A slot that already ended this frame is skipped, so a finger id reused within the frame gets
    // a slot of its own.
    for (auto& t : touches)
      if (t.touch.finger_id == finger_id && t.touch.phase != TouchPhase::Ended &&
          t.touch.phase != TouchPhase::Canceled)
        slot = &t;
    bool first = !touches.empty() && slot == &touches.front();
    if (phase == TouchPhase::Began) {
      if (slot) return; // a repeated down for a finger already down
      first = touches.empty();
      touches.push_back(TouchSlot{Touch{finger_id, position, glm::vec2(0.0f), TouchPhase::Began}});
      if (first) {
        // The first finger is the pointer: it moves there, then presses.
        mouse_delta += position - mouse_position;
        mouse_position = position;
        mouse[0].Set(true);
      }
      return;
    }
    if (!slot) return;
    slot->touch.delta += position - slot->touch.position;
    slot->touch.position = position;
    if (phase == TouchPhase::Moved) {
      // A finger that lands and moves in one frame stays Began, so readers do not miss the
      // landing; an end or cancel does replace it.
      if (slot->touch.phase != TouchPhase::Began) slot->touch.phase = TouchPhase::Moved;
    } else {
      slot->touch.phase = phase;
    }
    if (first) {
      mouse_delta += position - mouse_position;
      mouse_position = position;
      if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) mouse[0].Set(false);
    }
  }

  // Clears the state in place, so references from Sink stay valid. The device and the projection
  // hook are wiring rather than input, so they are saved across the assignment that would wipe
  // them.
  void Reset() {
    InputBackend* keep_backend = backend;
    Input::WorldToScreenFn keep_projection = std::move(world_to_screen);
    *this = InputState();
    backend = keep_backend;
    world_to_screen = std::move(keep_projection);
  }
};

// Built on first use, so callers need no setup order.
InputState& State() {
  static InputState state;
  return state;
}

bool ValidKey(KeyCode key) {
  int index = static_cast<int>(key);
  return index > 0 && index < kKeyCount;
}

bool ValidMouse(int button) {
  return button >= 0 && button < kMouseButtonCount;
}

bool ValidPad(GamepadButton button) {
  int index = static_cast<int>(button);
  return index >= 0 && index < kGamepadButtonCount;
}

// Opposite keys cancel to 0, and two keys for the same side count once: A with LeftArrow is -1,
// not -2.
float KeyAxis(KeyCode negative, KeyCode positive, KeyCode negative2, KeyCode positive2) {
  float v = 0.0f;
  if (Input::GetKey(negative) || Input::GetKey(negative2)) v -= 1.0f;
  if (Input::GetKey(positive) || Input::GetKey(positive2)) v += 1.0f;
  return v;
}

} // namespace

bool Input::GetKey(KeyCode key) {
  return ValidKey(key) && State().keys[int(key)].held;
}
bool Input::GetKeyDown(KeyCode key) {
  return ValidKey(key) && State().keys[int(key)].down;
}
bool Input::GetKeyUp(KeyCode key) {
  return ValidKey(key) && State().keys[int(key)].up;
}
bool Input::GetKey(std::string_view name) {
  return GetKey(KeyFromName(name));
}
bool Input::GetKeyDown(std::string_view name) {
  return GetKeyDown(KeyFromName(name));
}
bool Input::GetKeyUp(std::string_view name) {
  return GetKeyUp(KeyFromName(name));
}

// Covers keys and mouse buttons, and so the press of a first touch, but not gamepad buttons.
bool Input::AnyKey() {
  for (const auto& k : State().keys)
    if (k.held) return true;
  for (const auto& m : State().mouse)
    if (m.held) return true;
  return false;
}

// OnKey keeps a frame flag for keys, so only the mouse buttons need a scan. A key pressed and
// released within the frame still counts.
bool Input::AnyKeyDown() {
  if (State().any_key_down) return true;
  for (const auto& m : State().mouse)
    if (m.down) return true;
  return false;
}

const std::string& Input::TextInput() {
  return State().text;
}

float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal")
    return KeyAxis(KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow);
  if (name == "Vertical")
    return KeyAxis(KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow);
  // Scaled but not clamped: 30 pixels of motion read as 3.0.
  if (name == "Mouse X") return State().mouse_delta.x * 0.1f;
  if (name == "Mouse Y") return State().mouse_delta.y * 0.1f;
  if (name == "Mouse ScrollWheel") return State().scroll.y;
  return 0.0f;
}

bool Input::GetMouseButton(int button) {
  return ValidMouse(button) && State().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
  return ValidMouse(button) && State().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
  return ValidMouse(button) && State().mouse[button].up;
}
glm::vec2 Input::MousePosition() {
  return State().mouse_position;
}
glm::vec2 Input::MouseDelta() {
  return State().mouse_delta;
}
glm::vec2 Input::MouseScrollDelta() {
  return State().scroll;
}

int Input::TouchCount() {
  return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[index].touch;
}

// The wish is stored even with no device, and SetBackend passes it on when one is installed.
void Input::SetCursorLocked(bool locked) {
  State().cursor_locked = locked;
  if (State().backend) State().backend->SetCursorLocked(locked);
}
bool Input::CursorLocked() {
  return State().cursor_locked;
}
void Input::SetCursorVisible(bool visible) {
  State().cursor_visible = visible;
  if (State().backend) State().backend->SetCursorVisible(visible);
}
bool Input::CursorVisible() {
  return State().cursor_visible;
}

bool Input::IsGamepadConnected() {
  return State().pad_connected;
}
bool Input::GetGamepadButton(GamepadButton button) {
  return ValidPad(button) && State().pad_buttons[int(button)].held;
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
  return ValidPad(button) && State().pad_buttons[int(button)].down;
}
bool Input::GetGamepadButtonUp(GamepadButton button) {
  return ValidPad(button) && State().pad_buttons[int(button)].up;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
  int index = static_cast<int>(axis);
  if (index < 0 || index >= kGamepadAxisCount) return 0.0f;
  return State().pad_axes[index];
}
glm::vec2 Input::GetGamepadStick(bool right_stick) {
  if (right_stick)
    return {GetGamepadAxis(GamepadAxis::RightX), GetGamepadAxis(GamepadAxis::RightY)};
  return {GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)};
}

bool Input::QuitRequested() {
  return State().quit;
}

void Input::SetWorldToScreen(WorldToScreenFn fn) {
  State().world_to_screen = std::move(fn);
}
// An empty result means either that no hook is installed or that the hook gave no screen point.
std::optional<glm::vec2> Input::WorldToScreen(glm::vec3 world) {
  if (!State().world_to_screen) return std::nullopt;
  return State().world_to_screen(world);
}

void Input::BeginFrame() {
  State().BeginFrame();
}
InputSink& Input::Sink() {
  return State();
}
void Input::SetBackend(InputBackend* backend) {
  State().backend = backend;
  if (backend) {
    backend->SetCursorLocked(State().cursor_locked);
    backend->SetCursorVisible(State().cursor_visible);
  }
}
void Input::Reset() {
  State().Reset();
}

} // namespace engine
