#pragma once
// A played input session as text: what `--input FILE` plays and what the
// recorder writes. One command per line; words are separated by spaces;
// '#' starts a comment; blank lines are ignored. Coordinates are screen
// pixels with the origin at the bottom-left corner.
//
//   wait 30f                  the next command runs 30 frames later
//   wait 2s                   ... after 2 seconds of frame time (also 0.5s, "2 s")
//   key W down | up | press   press = down now, up on the next frame
//   mouse move X Y            the pointer goes to (X, Y)
//   mouse delta DX DY         relative motion only (as with a locked cursor)
//   mouse down | up [left|right|middle]
//   click screen X Y [left|right|middle]
//                             move there and press; released on the next frame
//   tap world X Y Z           click (left) where the main camera sees that point
//   scroll D                  vertical wheel steps (positive: away from the player)
//   touch F down | move | up X Y
//                             finger F; the first finger down is the left button
//   text SOME WORDS           typed text (the rest of the line)
//   pad connect | disconnect
//   pad button NAME down | up | press   (South/A, East/B, West/X, North/Y, Start, DpadUp...)
//   pad axis NAME V           LeftX, LeftY, RightX, RightY (-1..1, y up), triggers (0..1)
//   quit                      as if the window were closed
//
// A bad line is reported with the file and line number and skipped; the rest
// of the script still plays.

#include "engine/input/input.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputCommand {
  enum class Kind {
    WaitFrames,
    WaitSeconds,
    Key,         // key, action
    MouseMove,   // position.xy
    MouseDelta,  // position.xy
    MouseButton, // button, action
    Click,       // position.xy, button
    TapWorld,    // position
    Scroll,      // position.y
    Touch,       // finger, touch_phase, position.xy
    Text,        // text
    PadConnect,  // action: Down = connect, Up = disconnect
    PadButton,   // pad_button, action
    PadAxis,     // pad_axis, position.x
    Quit,
  };
  enum class Action { Down, Up, Press };

  Kind kind = Kind::WaitFrames;
  Action action = Action::Down;
  KeyCode key = KeyCode::None;
  MouseButton button = MouseButton::Left;
  GamepadButton pad_button = GamepadButton::South;
  GamepadAxis pad_axis = GamepadAxis::LeftX;
  TouchPhase touch_phase = TouchPhase::Began;
  int finger = 0;
  int frames = 0;
  double seconds = 0.0;
  glm::vec3 position{0.0f};
  std::string text;
  int line = 0; // 1-based line in the source, for messages
};

class InputScript {
public:
  // Parses `text`; `source_name` names it in error messages. Bad lines are
  // logged, kept in Errors() and skipped.
  static InputScript Parse(std::string_view text, std::string_view source_name = "input");
  // Reads and parses a file; an unreadable file gives an empty script and
  // one error.
  static InputScript Load(const std::string& path);

  // The command as one line of the format above (no newline).
  static std::string Format(const InputCommand& command);

  const std::vector<InputCommand>& Commands() const { return commands_; }
  const std::vector<std::string>& Errors() const { return errors_; }
  const std::string& SourceName() const { return source_name_; }

private:
  std::vector<InputCommand> commands_;
  std::vector<std::string> errors_;
  std::string source_name_;
};

} // namespace engine
