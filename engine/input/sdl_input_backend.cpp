/*
 * Turns SDL's event queue into calls on an InputSink. The constructor starts the SDL subsystems,
 * each Poll empties the queue, and the helpers translate key codes, pad buttons, stick values and
 * window coordinates into the engine's terms. Positions leave here in pixels with the origin at
 * the bottom left. Pads are opened and closed as SDL announces them, and ok_, set by the
 * constructor, gates polling, cursor changes and the subsystem shutdown.
 */
#include "engine/input/sdl_input_backend.h"

#include "engine/core/log.h"
#include "engine/input/screen.h"

#include <SDL.h>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace engine {
namespace {

// Letters, digits, F keys and keypad 1 to 9 are mapped by offset, which needs each run to be
// consecutive in KeyCode as it is in SDL: SDLK_c is two past SDLK_a, so it becomes KeyCode::A + 2.
// A key with no match gives KeyCode::None, and Poll still passes that on to the sink.
KeyCode FromSdl(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  switch (sym) {
  case SDLK_SPACE:
    return KeyCode::Space;
  case SDLK_RETURN:
    return KeyCode::Return;
  case SDLK_ESCAPE:
    return KeyCode::Escape;
  case SDLK_BACKSPACE:
    return KeyCode::Backspace;
  case SDLK_TAB:
    return KeyCode::Tab;
  case SDLK_DELETE:
    return KeyCode::Delete;
  case SDLK_INSERT:
    return KeyCode::Insert;
  case SDLK_HOME:
    return KeyCode::Home;
  case SDLK_END:
    return KeyCode::End;
  case SDLK_PAGEUP:
    return KeyCode::PageUp;
  case SDLK_PAGEDOWN:
    return KeyCode::PageDown;
  case SDLK_LSHIFT:
    return KeyCode::LeftShift;
  case SDLK_RSHIFT:
    return KeyCode::RightShift;
  case SDLK_LCTRL:
    return KeyCode::LeftControl;
  case SDLK_RCTRL:
    return KeyCode::RightControl;
  case SDLK_LALT:
    return KeyCode::LeftAlt;
  case SDLK_RALT:
    return KeyCode::RightAlt;
  case SDLK_UP:
    return KeyCode::UpArrow;
  case SDLK_DOWN:
    return KeyCode::DownArrow;
  case SDLK_LEFT:
    return KeyCode::LeftArrow;
  case SDLK_RIGHT:
    return KeyCode::RightArrow;
  case SDLK_MINUS:
    return KeyCode::Minus;
  case SDLK_EQUALS:
    return KeyCode::Equals;
  case SDLK_LEFTBRACKET:
    return KeyCode::LeftBracket;
  case SDLK_RIGHTBRACKET:
    return KeyCode::RightBracket;
  case SDLK_SEMICOLON:
    return KeyCode::Semicolon;
  case SDLK_QUOTE:
    return KeyCode::Quote;
  case SDLK_COMMA:
    return KeyCode::Comma;
  case SDLK_PERIOD:
    return KeyCode::Period;
  case SDLK_SLASH:
    return KeyCode::Slash;
  case SDLK_BACKSLASH:
    return KeyCode::Backslash;
  case SDLK_BACKQUOTE:
    return KeyCode::BackQuote;
  // SDL numbers keypad 0 after keypad 9, so it can't join the offset run above.
  case SDLK_KP_0:
    return KeyCode::Keypad0;
  case SDLK_KP_ENTER:
    return KeyCode::KeypadEnter;
  case SDLK_KP_PLUS:
    return KeyCode::KeypadPlus;
  case SDLK_KP_MINUS:
    return KeyCode::KeypadMinus;
  default:
    return KeyCode::None;
  }
}

// Face buttons are named by position, so SDL's A button is South. The -1 for buttons without a
// counterpart makes Poll drop the event.
int PadButton(Uint8 sdl_button) {
  switch (sdl_button) {
  case SDL_CONTROLLER_BUTTON_A:
    return int(GamepadButton::South);
  case SDL_CONTROLLER_BUTTON_B:
    return int(GamepadButton::East);
  case SDL_CONTROLLER_BUTTON_X:
    return int(GamepadButton::West);
  case SDL_CONTROLLER_BUTTON_Y:
    return int(GamepadButton::North);
  case SDL_CONTROLLER_BUTTON_BACK:
    return int(GamepadButton::Back);
  case SDL_CONTROLLER_BUTTON_GUIDE:
    return int(GamepadButton::Guide);
  case SDL_CONTROLLER_BUTTON_START:
    return int(GamepadButton::Start);
  case SDL_CONTROLLER_BUTTON_LEFTSTICK:
    return int(GamepadButton::LeftStick);
  case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
    return int(GamepadButton::RightStick);
  case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    return int(GamepadButton::LeftShoulder);
  case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    return int(GamepadButton::RightShoulder);
  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    return int(GamepadButton::DpadUp);
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    return int(GamepadButton::DpadDown);
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    return int(GamepadButton::DpadLeft);
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    return int(GamepadButton::DpadRight);
  default:
    return -1;
  }
}

// Sticks get a small dead zone (pads rest a few percent off centre) and y up.
float PadAxisValue(Uint8 axis, Sint16 raw) {
  // Sint16 runs from -32768 to 32767, so each side has its own divisor and the ends land exactly
  // on -1 and 1.
  float v = raw >= 0 ? raw / 32767.0f : raw / 32768.0f;
  // Triggers are one-sided: they skip the dead zone and the y flip, and a negative reading counts
  // as not pressed.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return v < 0.0f ? 0.0f : v;
  constexpr float kDeadZone = 0.15f;
  if (std::fabs(v) < kDeadZone) return 0.0f;
  float sign = v < 0.0f ? -1.0f : 1.0f;
  // Rescaling what lies past the dead zone makes the output start from 0 at its edge instead of
  // jumping to 0.15: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and full tilt still gives 1.
  v = sign * (std::fabs(v) - kDeadZone) / (1.0f - kDeadZone);
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  return v;
}

int PadAxis(Uint8 axis) {
  switch (axis) {
  case SDL_CONTROLLER_AXIS_LEFTX:
    return int(GamepadAxis::LeftX);
  case SDL_CONTROLLER_AXIS_LEFTY:
    return int(GamepadAxis::LeftY);
  case SDL_CONTROLLER_AXIS_RIGHTX:
    return int(GamepadAxis::RightX);
  case SDL_CONTROLLER_AXIS_RIGHTY:
    return int(GamepadAxis::RightY);
  case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    return int(GamepadAxis::LeftTrigger);
  case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    return int(GamepadAxis::RightTrigger);
  default:
    return -1;
  }
}

// Window units to drawable pixels, and the window's height in window units
// (they differ on high-density displays).
struct WindowScale {
  // The defaults treat window units as pixels; they stand when ScaleOf finds no window or no
  // usable size.
  glm::vec2 scale{1.0f};
  float height = float(Screen::Height());
};

WindowScale ScaleOf(Uint32 window_id) {
  WindowScale out;
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (!window) window = SDL_GetMouseFocus();
  if (!window) return out;
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // A zero size would divide by zero or scale positions to nothing, so the defaults stay in place
  // then.
  if (w > 0 && h > 0 && dw > 0 && dh > 0) {
    out.scale = {float(dw) / float(w), float(dh) / float(h)};
    out.height = float(h);
  }
  return out;
}

// Window coordinates (origin top-left) to screen pixels (origin bottom-left).
glm::vec2 ToScreen(Uint32 window_id, float x, float y) {
  // The flip happens in window units, before scaling. With an 800 by 600 window drawn at 1600 by
  // 1200, y = 100 becomes (600 - 100) * 2 = 1000 pixels from the bottom.
  WindowScale s = ScaleOf(window_id);
  return {x * s.scale.x, (s.height - y) * s.scale.y};
}

// Relative motion in screen pixels, y up.
glm::vec2 MotionToScreen(Uint32 window_id, float dx, float dy) {
  // A difference has no origin, so only the sign of y turns and the window height plays no part.
  WindowScale s = ScaleOf(window_id);
  return {dx * s.scale.x, -dy * s.scale.y};
}

} // namespace

struct SdlInputBackend::Pads {
  // Handles owned by this back end: Poll opens them, and they are closed on removal or in the
  // destructor.
  std::vector<SDL_GameController*> open;
};

SdlInputBackend::SdlInputBackend() : pads_(std::make_unique<Pads>()) {
  // Touches stay touches; the facade turns the first one into the left button.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    LogError(fmt::format("Input: SDL events could not start: {}", SDL_GetError()));
    return;
  }
  // Missing controller support costs only the pads; ok_ still turns true and the other devices are
  // polled.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    LogWarning(fmt::format("Input: no game controller support: {}", SDL_GetError()));
  ok_ = true;
}

SdlInputBackend::~SdlInputBackend() {
  // Pads have to be closed while the controller subsystem is still up.
  for (SDL_GameController* pad : pads_->open) SDL_GameControllerClose(pad);
  if (ok_) {
    // The controller subsystem may have failed to start, so it is quit only if it is running.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
}

void SdlInputBackend::SetCursorLocked(bool locked) {
  if (ok_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void SdlInputBackend::SetCursorVisible(bool visible) {
  if (ok_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInputBackend::Poll(InputSink& sink, float /*delta_seconds*/) {
  if (!ok_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      sink.OnQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat as key-down events, and only the first press counts here. Typed text
      // comes through SDL_TEXTINPUT and keeps its repeats.
      if (e.key.repeat) break;
      sink.OnKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      sink.OnText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Position and relative motion both go out: in relative mouse mode the cursor stays put and
      // only the motion tells how the mouse moved.
      sink.OnMouseMove(ToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
      sink.OnMouseMotion(
          MotionToScreen(e.motion.windowID, float(e.motion.xrel), float(e.motion.yrel)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      if (button < 0) break;
      // The position goes first, so the sink has the place of the click before it hears of the
      // button.
      sink.OnMouseMove(ToScreen(e.button.windowID, float(e.button.x), float(e.button.y)));
      sink.OnMouseButton(static_cast<MouseButton>(button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Flipped means the system reverses the wheel (natural scrolling); undoing it gives the same
      // sign on every setup.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      sink.OnScroll(glm::vec2(sign * e.wheel.preciseX, sign * e.wheel.preciseY));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Normalised 0..1 from the top-left of the window.
      glm::vec2 pos(e.tfinger.x * float(Screen::Width()),
                    (1.0f - e.tfinger.y) * float(Screen::Height()));
      TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                         : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                      : TouchPhase::Ended;
      sink.OnTouch(static_cast<int>(e.tfinger.fingerId), phase, pos);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added pad, which is a device index; for a removed one it is the instance id
      // compared below. SDL sends button and axis events only for controllers that have been
      // opened.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) break;
      pads_->open.push_back(pad);
      // Pads are not told apart: the sink hears when the first arrives and when none is left, and
      // buttons and axes of all open pads reach it alike.
      if (pads_->open.size() == 1) sink.OnGamepadConnected(true);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      for (size_t i = 0; i < pads_->open.size(); ++i) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pads_->open[i]);
        if (SDL_JoystickInstanceID(joystick) == e.cdevice.which) {
          SDL_GameControllerClose(pads_->open[i]);
          pads_->open.erase(pads_->open.begin() + long(i));
          break;
        }
      }
      if (pads_->open.empty()) sink.OnGamepadConnected(false);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int button = PadButton(e.cbutton.button);
      if (button >= 0)
        sink.OnGamepadButton(static_cast<GamepadButton>(button),
                             e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int axis = PadAxis(e.caxis.axis);
      if (axis >= 0)
        sink.OnGamepadAxis(static_cast<GamepadAxis>(axis),
                           PadAxisValue(e.caxis.axis, e.caxis.value));
      break;
    }
    default:
      break;
    }
  }
}

} // namespace engine
