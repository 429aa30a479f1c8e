#pragma once
// Keys, mouse buttons and gamepad controls as the game names them. Key names
// are what content, input scripts and `Input::GetKeyDown(name)` use: the
// letters "A".."Z", the digits "0".."9" (also "Alpha0".."Alpha9") and the
// named keys below ("Space", "LeftShift", "Return", ...), matched without
// regard to case.

#include "engine/core/enum_table.h"

#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  // letters
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  // digits on the main row
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  // editing and control
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Semicolon,
  Quote,
  Comma,
  Period,
  Slash,
  Backslash,
  BackQuote,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadEnter,
  KeypadPlus,
  KeypadMinus,
  Count
};
// Content names keys by these names ("Space", "LeftShift", "Alpha1"); the
// numbers are the engine's own and are not saved.
FK_ENUM(KeyCode, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
        Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space,
        Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown, LeftShift,
        RightShift, LeftControl, RightControl, LeftAlt, RightAlt, UpArrow, DownArrow, LeftArrow,
        RightArrow, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Minus, Equals, LeftBracket,
        RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote, Keypad0,
        Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
        KeypadEnter, KeypadPlus, KeypadMinus)

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// The canonical name ("W", "1", "LeftShift"); "" for None.
std::string_view KeyName(KeyCode key);
// The key with this name, or KeyCode::None. Digits accept "1" and "Alpha1".
KeyCode KeyFromName(std::string_view name);

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

// Buttons by position, the layout SDL's game-controller database maps every
// pad to (South is A on most pads).
enum class GamepadButton : int {
  South = 0,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
FK_ENUM(GamepadButton, South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
        LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight)

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

enum class GamepadAxis : int { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

std::string_view GamepadButtonName(GamepadButton button);
// "South"/"A", "East"/"B", "West"/"X", "North"/"Y", "Start", "DpadUp", ...; Count when unknown.
GamepadButton GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis axis);
GamepadAxis GamepadAxisFromName(std::string_view name);

} // namespace engine
