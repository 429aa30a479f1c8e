/*
 * Passes input events on to the target sink and also turns them into script lines. Lines gather in
 * frame_lines_ between BeginFrame and EndFrame; EndFrame puts a wait line before them and appends
 * the block to text_ and, if open, the file. Mouse moves are held back and merged until another
 * event or the end of the frame needs them written.
 */
#include "engine/input/input_recorder.h"

#include "engine/core/log.h"
#include "engine/input/input_script.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

std::string Format(InputCommand command) {
  return InputScript::Format(command);
}

InputCommand Command(InputCommand::Kind kind) {
  InputCommand c;
  c.kind = kind;
  return c;
}

} // namespace

// Takes the live input state as target, so the game receives events as usual while they are
// recorded.
InputRecorder::InputRecorder() : target_(&Input::Sink()) {
  text_ = "# recorded input session\n";
}

InputRecorder::InputRecorder(const std::string& path) : InputRecorder() {
  file_path_ = path;
  file_.open(path, std::ios::binary | std::ios::trunc);
  // On failure the recording goes on in text_ alone, since EndFrame writes only to an open file.
  if (!file_) {
    LogError(fmt::format("{}: cannot write the input recording", path));
    return;
  }
  file_ << text_;
  file_.flush();
}

// Must come before the frame's events, as it discards the lines and sums of the last frame.
// pointer_ is kept, because later moves are measured from it.
void InputRecorder::BeginFrame() {
  ++frame_;
  frame_lines_.clear();
  frame_position_change_ = glm::vec2(0.0f);
  frame_motion_ = glm::vec2(0.0f);
  move_pending_ = false;
}

void InputRecorder::FlushMove() {
  if (!move_pending_) return;
  move_pending_ = false;
  InputCommand c = Command(InputCommand::Kind::MouseMove);
  c.position = glm::vec3(pointer_, 0.0f);
  frame_lines_.push_back(Format(c));
}

void InputRecorder::Line(std::string line) {
  // A move is written just before the next event so clicks land where the
  // pointer was, and many moves in one frame make one line.
  FlushMove();
  frame_lines_.push_back(std::move(line));
}

void InputRecorder::EndFrame() {
  FlushMove();
  // Motion beyond what the moves explain (a locked cursor) as a delta line.
  glm::vec2 extra = frame_motion_ - frame_position_change_;
  // Moves of 5 pixels with 5 of motion leave 0 and no line; a locked cursor with the same motion
  // leaves 5. The threshold ignores rounding in the sums.
  if (std::fabs(extra.x) > 0.01f || std::fabs(extra.y) > 0.01f) {
    InputCommand c = Command(InputCommand::Kind::MouseDelta);
    c.position = glm::vec3(extra, 0.0f);
    frame_lines_.push_back(Format(c));
  }
  // Quiet frames write nothing and leave last_written_frame_ alone, so the next wait covers them:
  // events in frames 10 and 13 give "wait 3f" before the second block.
  if (frame_lines_.empty()) return;
  std::string out;
  if (frame_ > last_written_frame_) out += fmt::format("wait {}f\n", frame_ - last_written_frame_);
  last_written_frame_ = frame_;
  for (const std::string& line : frame_lines_) {
    out += line;
    out += '\n';
  }
  frame_lines_.clear();
  text_ += out;
  if (file_.is_open()) {
    file_ << out;
    // Flushed after each written frame, so a program that dies later still leaves the earlier
    // input in the file.
    file_.flush();
  }
}

void InputRecorder::OnKey(KeyCode key, bool down) {
  if (target_) target_->OnKey(key, down);
  // The target still gets a key without a name, but a script line could not name it.
  if (KeyName(key).empty()) return;
  InputCommand c = Command(InputCommand::Kind::Key);
  c.key = key;
  c.action = down ? InputCommand::Action::Down : InputCommand::Action::Up;
  Line(Format(c));
}

void InputRecorder::OnMouseButton(MouseButton button, bool down) {
  if (target_) target_->OnMouseButton(button, down);
  InputCommand c = Command(InputCommand::Kind::MouseButton);
  c.button = button;
  c.action = down ? InputCommand::Action::Down : InputCommand::Action::Up;
  Line(Format(c));
}

void InputRecorder::OnMouseMove(glm::vec2 position) {
  if (target_) target_->OnMouseMove(position);
  if (position == pointer_) return;
  frame_position_change_ += position - pointer_;
  pointer_ = position;
  move_pending_ = true;
}

void InputRecorder::OnMouseMotion(glm::vec2 delta) {
  if (target_) target_->OnMouseMotion(delta);
  frame_motion_ += delta;
}

void InputRecorder::OnScroll(glm::vec2 delta) {
  if (target_) target_->OnScroll(delta);
  // Only vertical scroll is recorded; a purely horizontal step reaches just the target.
  if (delta.y == 0.0f) return;
  InputCommand c = Command(InputCommand::Kind::Scroll);
  c.position.y = delta.y;
  Line(Format(c));
}

void InputRecorder::OnTouch(int finger_id, TouchPhase phase, glm::vec2 position) {
  if (target_) target_->OnTouch(finger_id, phase, position);
  InputCommand c = Command(InputCommand::Kind::Touch);
  c.finger = finger_id;
  // The script gets Ended for a canceled touch, while the target sees the real phase.
  c.touch_phase = phase == TouchPhase::Canceled ? TouchPhase::Ended : phase;
  c.position = glm::vec3(position, 0.0f);
  Line(Format(c));
}

void InputRecorder::OnText(std::string_view utf8) {
  if (target_) target_->OnText(utf8);
  // A script command takes one line, so text holding a newline is left out of the recording.
  if (utf8.empty() || utf8.find('\n') != std::string_view::npos) return;
  InputCommand c = Command(InputCommand::Kind::Text);
  c.text = std::string(utf8);
  Line(Format(c));
}

void InputRecorder::OnGamepadConnected(bool connected) {
  if (target_) target_->OnGamepadConnected(connected);
  InputCommand c = Command(InputCommand::Kind::PadConnect);
  c.action = connected ? InputCommand::Action::Down : InputCommand::Action::Up;
  Line(Format(c));
}

void InputRecorder::OnGamepadButton(GamepadButton button, bool down) {
  if (target_) target_->OnGamepadButton(button, down);
  InputCommand c = Command(InputCommand::Kind::PadButton);
  c.pad_button = button;
  c.action = down ? InputCommand::Action::Down : InputCommand::Action::Up;
  Line(Format(c));
}

// Every report becomes its own line, unlike mouse moves, which are merged.
void InputRecorder::OnGamepadAxis(GamepadAxis axis, float value) {
  if (target_) target_->OnGamepadAxis(axis, value);
  InputCommand c = Command(InputCommand::Kind::PadAxis);
  c.pad_axis = axis;
  c.position.x = value;
  Line(Format(c));
}

void InputRecorder::OnQuit() {
  if (target_) target_->OnQuit();
  Line("quit");
}

} // namespace engine
