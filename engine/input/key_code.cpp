/*
 * Translates keys, gamepad buttons and gamepad axes to their names and back. Each kind has a table
 * indexed by the enum value, so value to name is a bounds-checked lookup, and name to value is a
 * linear search that ignores case. Keys and buttons also accept some extra spellings, which are
 * tried before the table. An unknown name gives KeyCode::None or the Count of the other enums.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// The order must match KeyCode entry for entry, because the position is the value: "" is None at
// 0, "A" is 1, "0" is 27 and "Space" is 37. A name left out would shift all those after it.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Space",
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Minus",
    "Equals",
    "LeftBracket",
    "RightBracket",
    "Semicolon",
    "Quote",
    "Comma",
    "Period",
    "Slash",
    "Backslash",
    "BackQuote",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadEnter",
    "KeypadPlus",
    "KeypadMinus",
};

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "South",         "East",   "West",      "North",      "Back",
    "Guide",         "Start",  "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DpadUp", "DpadDown",  "DpadLeft",   "DpadRight",
};

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

// Compares byte by byte. The casts matter because std::tolower is undefined for a negative char.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

} // namespace

std::string_view KeyName(KeyCode key) {
  int index = static_cast<int>(key);
  // Catches Count and values cast from outside the enum, which would index past the table.
  if (index < 0 || index >= kKeyCount) return "";
  return kKeyNames[index];
}

KeyCode KeyFromName(std::string_view name) {
  if (name.empty()) return KeyCode::None;
  // The table knows the digits only as "0" to "9", so the long form is computed: "Alpha7" is 27 +
  // 7 = 34, the entry named "7".
  if (name.size() == 6 && EqualsNoCase(name.substr(0, 5), "alpha") && name[5] >= '0' &&
      name[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
  // A few common spellings besides the canonical names.
  if (EqualsNoCase(name, "Enter")) return KeyCode::Return;
  if (EqualsNoCase(name, "Esc")) return KeyCode::Escape;
  // Starts at 1 to leave out the nameless None entry.
  for (int i = 1; i < kKeyCount; ++i)
    if (EqualsNoCase(kKeyNames[i], name)) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

std::string_view GamepadButtonName(GamepadButton button) {
  int index = static_cast<int>(button);
  if (index < 0 || index >= kGamepadButtonCount) return "";
  return kButtonNames[index];
}

GamepadButton GamepadButtonFromName(std::string_view name) {
  // Letters stand for positions, whatever is printed on the pad. They are absent from the table,
  // so they cannot hide a canonical name.
  if (EqualsNoCase(name, "A")) return GamepadButton::South;
  if (EqualsNoCase(name, "B")) return GamepadButton::East;
  if (EqualsNoCase(name, "X")) return GamepadButton::West;
  if (EqualsNoCase(name, "Y")) return GamepadButton::North;
  for (int i = 0; i < kGamepadButtonCount; ++i)
    if (EqualsNoCase(kButtonNames[i], name)) return static_cast<GamepadButton>(i);
  return GamepadButton::Count;
}

std::string_view GamepadAxisName(GamepadAxis axis) {
  int index = static_cast<int>(axis);
  if (index < 0 || index >= kGamepadAxisCount) return "";
  return kAxisNames[index];
}

GamepadAxis GamepadAxisFromName(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i)
    if (EqualsNoCase(kAxisNames[i], name)) return static_cast<GamepadAxis>(i);
  return GamepadAxis::Count;
}

} // namespace engine
