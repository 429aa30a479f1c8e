/*
 * Turns script text into a list of commands, and a command back into one line of text. Load reads
 * a file and hands its contents to Parse, which cuts them into lines, drops comments, splits each
 * line into words and has ParseLine fill a fresh command. ParseLine returns its complaint as a
 * string, which Parse logs and stores with the source name and line number. Format is the reverse
 * direction, so a word changed in ParseLine has to change there too, or written lines no longer
 * read back.
 */
#include "engine/input/input_script.h"

#include "engine/core/log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The words are views into `line`, so they last only as long as the text behind it. Runs of white
// space count as one gap, and a blank line gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing white space leaves `start` at the end of the line, and this test keeps that from
    // becoming an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// std::from_chars does not take a leading '+', so it is removed first. Comparing `end` with the
// end of the word refuses "12px", and the finite test refuses "inf" and "nan", which from_chars
// reads as numbers. `out` may already be changed when this returns false.
bool ParseFloat(std::string_view word, float& out) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseDouble(std::string_view word, double& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// "30.5" fails because reading stops at the dot, and a number too large for an int fails through
// `ec`.
bool ParseInt(std::string_view word, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// Leaves `out` alone when the word does not fit. `allow_press` is for callers whose command has a
// one-frame press form.
bool ParseAction(std::string_view word, InputCommand::Action& out, bool allow_press) {
  if (word == "down")
    out = InputCommand::Action::Down;
  else if (word == "up")
    out = InputCommand::Action::Up;
  else if (word == "press" && allow_press)
    out = InputCommand::Action::Press;
  else
    return false;
  return true;
}

bool ParseButton(std::string_view word, MouseButton& out) {
  if (word == "left")
    out = MouseButton::Left;
  else if (word == "right")
    out = MouseButton::Right;
  else if (word == "middle")
    out = MouseButton::Middle;
  else
    return false;
  return true;
}

std::string_view ButtonWord(MouseButton button) {
  switch (button) {
  case MouseButton::Right:
    return "right";
  case MouseButton::Middle:
    return "middle";
  default:
    return "left";
  }
}

std::string_view ActionWord(InputCommand::Action action) {
  switch (action) {
  case InputCommand::Action::Up:
    return "up";
  case InputCommand::Action::Press:
    return "press";
  default:
    return "down";
  }
}

// Shortest text that reads back as the same float.
std::string Number(double value) {
  // Whole values print without a fraction, so 3.0 gives "3" and 2.5 stays "2.5". The 1e9 limit
  // keeps infinity and huge values away from the integer cast; NaN fails the first comparison and
  // goes to fmt as well.
  if (value == std::floor(value) && std::fabs(value) < 1e9)
    return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}
// A separate float version keeps the text short: 0.1f prints as "0.1", while the same value
// widened to double would print as 0.10000000149011612.
std::string Number(float value) {
  if (value == std::floor(value) && std::fabs(value) < 1e9f)
    return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}

// Parses one line into `cmd`; returns "" or what was wrong.
std::string ParseLine(const std::vector<std::string_view>& w, std::string_view raw,
                      InputCommand& cmd) {
  using Kind = InputCommand::Kind;
  // Needs at least one word, which Parse ensures by skipping blank lines. On an error `cmd` may be
  // half filled, and the caller has to drop it.
  std::string_view op = w[0];
  auto need = [&](size_t count) { return w.size() == count; };

  if (op == "wait") {
    // "wait 30f", "wait 30 f", "wait 2s", "wait 2 s"
    std::string number, unit;
    if (w.size() == 2) {
      std::string_view v = w[1];
      // Walks back over the letters at the end: for "30f" `cut` goes from 3 to 2, giving "30" and
      // "f". Starting from the end also keeps an exponent whole, so "1e3s" splits into "1e3" and
      // "s". A bare "30" leaves the unit empty and ends in the unknown-unit message.
      size_t cut = v.size();
      while (cut > 0 && std::isalpha(static_cast<unsigned char>(v[cut - 1]))) --cut;
      number = std::string(v.substr(0, cut));
      unit = std::string(v.substr(cut));
    } else if (w.size() == 3) {
      number = std::string(w[1]);
      unit = std::string(w[2]);
    } else {
      return "expected \"wait N f\" or \"wait S s\"";
    }
    if (unit == "f") {
      // Zero is accepted here; only negative or fractional counts are refused.
      if (!ParseInt(number, cmd.frames) || cmd.frames < 0)
        return fmt::format("\"{}\" is not a whole number of frames", number);
      cmd.kind = Kind::WaitFrames;
      return "";
    }
    if (unit == "s") {
      if (!ParseDouble(number, cmd.seconds) || cmd.seconds < 0.0)
        return fmt::format("\"{}\" is not a number of seconds", number);
      cmd.kind = Kind::WaitSeconds;
      return "";
    }
    return fmt::format("unknown wait unit \"{}\" (use f or s)", unit);
  }
  if (op == "key") {
    if (!need(3)) return "expected \"key NAME down|up|press\"";
    cmd.kind = Kind::Key;
    cmd.key = KeyFromName(w[1]);
    // None doubles as the "no such key" answer, so a script cannot name it as a key.
    if (cmd.key == KeyCode::None) return fmt::format("unknown key \"{}\"", w[1]);
    if (!ParseAction(w[2], cmd.action, true))
      return fmt::format("expected down, up or press, not \"{}\"", w[2]);
    return "";
  }
  if (op == "mouse") {
    if (w.size() >= 2 && (w[1] == "move" || w[1] == "delta")) {
      // The word count is tested first, because the || chain then stops before it reads w[2] or
      // w[3] on a short line. The other commands rely on the same order.
      if (!need(4) || !ParseFloat(w[2], cmd.position.x) || !ParseFloat(w[3], cmd.position.y))
        return fmt::format("expected \"mouse {} X Y\" with two numbers", w[1]);
      cmd.kind = w[1] == "move" ? Kind::MouseMove : Kind::MouseDelta;
      return "";
    }
    if (w.size() >= 2 && (w[1] == "down" || w[1] == "up")) {
      if (w.size() > 3) return "expected \"mouse down|up [left|right|middle]\"";
      cmd.kind = Kind::MouseButton;
      // The result can be ignored, as w[1] was just found to be "down" or "up". With no third word
      // the button keeps its default, Left.
      ParseAction(w[1], cmd.action, false);
      if (w.size() == 3 && !ParseButton(w[2], cmd.button))
        return fmt::format("unknown mouse button \"{}\"", w[2]);
      return "";
    }
    return "expected \"mouse move|delta X Y\" or \"mouse down|up [button]\"";
  }
  if (op == "click") {
    if ((w.size() != 4 && w.size() != 5) || w[1] != "screen" || !ParseFloat(w[2], cmd.position.x) ||
        !ParseFloat(w[3], cmd.position.y))
      return "expected \"click screen X Y [left|right|middle]\"";
    cmd.kind = Kind::Click;
    if (w.size() == 5 && !ParseButton(w[4], cmd.button))
      return fmt::format("unknown mouse button \"{}\"", w[4]);
    return "";
  }
  if (op == "tap") {
    if (!need(5) || w[1] != "world" || !ParseFloat(w[2], cmd.position.x) ||
        !ParseFloat(w[3], cmd.position.y) || !ParseFloat(w[4], cmd.position.z))
      return "expected \"tap world X Y Z\"";
    cmd.kind = Kind::TapWorld;
    return "";
  }
  if (op == "scroll") {
    // The single number goes into y, the field that Format and playback read for a scroll.
    if (!need(2) || !ParseFloat(w[1], cmd.position.y)) return "expected \"scroll D\"";
    cmd.kind = Kind::Scroll;
    return "";
  }
  if (op == "touch") {
    if (!need(5) || !ParseInt(w[1], cmd.finger) || !ParseFloat(w[3], cmd.position.x) ||
        !ParseFloat(w[4], cmd.position.y))
      return "expected \"touch F down|move|up X Y\"";
    if (w[2] == "down")
      cmd.touch_phase = TouchPhase::Began;
    else if (w[2] == "move")
      cmd.touch_phase = TouchPhase::Moved;
    else if (w[2] == "up")
      cmd.touch_phase = TouchPhase::Ended;
    else
      return fmt::format("expected down, move or up, not \"{}\"", w[2]);
    cmd.kind = Kind::Touch;
    return "";
  }
  if (op == "text") {
    // Works on the raw line because splitting would lose the spacing. Only white space can stand
    // before the command word, so the first "text" found is the command itself, and 4 is its
    // length. One space is taken as the separator: "text  hi" with two spaces types " hi". A bare
    // "text" gives an empty string, not an error.
    size_t at = raw.find("text");
    std::string_view rest = raw.substr(at + 4);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    cmd.kind = Kind::Text;
    cmd.text = std::string(rest);
    return "";
  }
  if (op == "pad") {
    if (need(2) && (w[1] == "connect" || w[1] == "disconnect")) {
      cmd.kind = Kind::PadConnect;
      // The connection state is carried in `action`, with Down for connected, so no extra field is
      // needed.
      cmd.action = w[1] == "connect" ? InputCommand::Action::Down : InputCommand::Action::Up;
      return "";
    }
    if (w.size() >= 2 && w[1] == "button") {
      if (!need(4)) return "expected \"pad button NAME down|up|press\"";
      cmd.kind = Kind::PadButton;
      cmd.pad_button = GamepadButtonFromName(w[2]);
      // Count is the lookup's answer for an unknown name, not a real button.
      if (cmd.pad_button == GamepadButton::Count)
        return fmt::format("unknown gamepad button \"{}\"", w[2]);
      if (!ParseAction(w[3], cmd.action, true))
        return fmt::format("expected down, up or press, not \"{}\"", w[3]);
      return "";
    }
    if (w.size() >= 2 && w[1] == "axis") {
      // The number is checked before the name, so a line with both wrong gets the usage message.
      if (!need(4) || !ParseFloat(w[3], cmd.position.x)) return "expected \"pad axis NAME V\"";
      cmd.kind = Kind::PadAxis;
      cmd.pad_axis = GamepadAxisFromName(w[2]);
      if (cmd.pad_axis == GamepadAxis::Count)
        return fmt::format("unknown gamepad axis \"{}\"", w[2]);
      return "";
    }
    return "expected \"pad connect|disconnect\", \"pad button ...\" or \"pad axis ...\"";
  }
  if (op == "quit") {
    if (!need(1)) return "\"quit\" takes nothing after it";
    cmd.kind = Kind::Quit;
    return "";
  }
  return fmt::format("unknown command \"{}\"", op);
}

} // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source_name) {
  InputScript script;
  script.source_name_ = std::string(source_name);
  int line_number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // Stepping past the newline also ends the loop: in "a\nb" the last search finds nothing, `end`
    // becomes 3 and `pos` 4, beyond the size. Text that ends in a newline gives one more empty
    // line, which is skipped below.
    pos = end + 1;
    // Counted before any line is skipped, so blank and comment lines keep the numbers in step with
    // the file.
    ++line_number;
    // Files with Windows line ends leave a '\r' here, which would otherwise become part of typed
    // text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' starts a comment, except inside typed text.
    std::vector<std::string_view> words = SplitWords(line);
    if (words.empty() || words[0].front() == '#') continue;
    if (words[0] != "text") {
      size_t hash = line.find('#');
      if (hash != std::string_view::npos) {
        // "key W down # jump" is cut to "key W down ", and the words are split again so that those
        // of the comment are gone. At least one word remains, since a line starting with '#' was
        // skipped above.
        line = line.substr(0, hash);
        words = SplitWords(line);
      }
    }
    // A new command for each line, so optional words left out fall back to the defaults and not to
    // values from an earlier line.
    InputCommand command;
    command.line = line_number;
    std::string error = ParseLine(words, line, command);
    if (!error.empty()) {
      std::string message = fmt::format("{}:{}: {}; line skipped", source_name, line_number, error);
      LogWarning(message);
      script.errors_.push_back(std::move(message));
      continue;
    }
    script.commands_.push_back(std::move(command));
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputScript script;
    script.source_name_ = path;
    std::string message = fmt::format("{}: cannot read the input file", path);
    LogError(message);
    script.errors_.push_back(std::move(message));
    return script;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The temporary string lives until Parse returns, which is long enough because commands and
  // messages hold their own copies of the text.
  return Parse(buffer.str(), path);
}

std::string InputScript::Format(const InputCommand& c) {
  using Kind = InputCommand::Kind;
  switch (c.kind) {
  case Kind::WaitFrames:
    return fmt::format("wait {}f", c.frames);
  case Kind::WaitSeconds:
    return fmt::format("wait {}s", Number(c.seconds));
  case Kind::Key:
    return fmt::format("key {} {}", KeyName(c.key), ActionWord(c.action));
  case Kind::MouseMove:
    return fmt::format("mouse move {} {}", Number(c.position.x), Number(c.position.y));
  case Kind::MouseDelta:
    return fmt::format("mouse delta {} {}", Number(c.position.x), Number(c.position.y));
  case Kind::MouseButton:
    // The mouse command has no press word, so any action but Up is written as "down".
    return fmt::format("mouse {} {}", c.action == InputCommand::Action::Up ? "up" : "down",
                       ButtonWord(c.button));
  case Kind::Click:
    return fmt::format("click screen {} {} {}", Number(c.position.x), Number(c.position.y),
                       ButtonWord(c.button));
  case Kind::TapWorld:
    return fmt::format("tap world {} {} {}", Number(c.position.x), Number(c.position.y),
                       Number(c.position.z));
  case Kind::Scroll:
    return fmt::format("scroll {}", Number(c.position.y));
  case Kind::Touch: {
    std::string_view phase = c.touch_phase == TouchPhase::Began   ? "down"
                             : c.touch_phase == TouchPhase::Moved ? "move"
                                                                  : "up";
    return fmt::format("touch {} {} {} {}", c.finger, phase, Number(c.position.x),
                       Number(c.position.y));
  }
  case Kind::Text:
    return fmt::format("text {}", c.text);
  case Kind::PadConnect:
    return c.action == InputCommand::Action::Up ? "pad disconnect" : "pad connect";
  case Kind::PadButton:
    return fmt::format("pad button {} {}", GamepadButtonName(c.pad_button), ActionWord(c.action));
  case Kind::PadAxis:
    return fmt::format("pad axis {} {}", GamepadAxisName(c.pad_axis), Number(c.position.x));
  case Kind::Quit:
    return "quit";
  }
  // Reached only by a kind outside the enumerators, as each of them returns above.
  return "";
}

} // namespace engine
