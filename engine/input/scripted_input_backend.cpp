/*
 * Plays a parsed script as if it were a device, sending its commands to the sink it is given. Each
 * Poll counts one frame, sends the releases owed from the previous one, and then runs commands
 * until it meets a wait or the end of the script. Presses and clicks send only the down half and
 * queue the up half in `releases_`.
 */
#include "engine/input/scripted_input_backend.h"

#include "engine/core/log.h"

#include <fmt/format.h>

namespace engine {

ScriptedInputBackend::ScriptedInputBackend(InputScript script) : script_(std::move(script)) {}

bool ScriptedInputBackend::Finished() const {
  // A press in the last command still owes its release, so one more Poll is needed before this
  // turns true.
  return next_ >= script_.Commands().size() && releases_.empty();
}

void ScriptedInputBackend::Poll(InputSink& sink, float delta_seconds) {
  ++frame_;
  elapsed_ += delta_seconds;

  // Comes before the wait checks, so a press ends on the next frame even when a long wait follows
  // it.
  for (const Release& r : releases_) {
    switch (r.what) {
    case Release::What::Key:
      sink.OnKey(static_cast<KeyCode>(r.code), false);
      break;
    case Release::What::Mouse:
      sink.OnMouseButton(static_cast<MouseButton>(r.code), false);
      break;
    case Release::What::Pad:
      sink.OnGamepadButton(static_cast<GamepadButton>(r.code), false);
      break;
    }
  }
  // Must come before any command runs, since those queue releases for the next frame.
  releases_.clear();

  if (frame_ < resume_frame_) return;
  // A small tolerance so that 120 frames of 1/60 s make exactly 2 seconds.
  if (resume_time_ >= 0.0 && elapsed_ < resume_time_ - 1e-6) return;
  // A negative time means that no timed wait is pending.
  resume_time_ = -1.0;

  const auto& commands = script_.Commands();
  while (next_ < commands.size()) {
    // Moves on before the command is handled, so a wait is not read again when playback resumes.
    const InputCommand& command = commands[next_++];
    if (command.kind == InputCommand::Kind::WaitFrames) {
      if (command.frames == 0) continue;
      // A "wait 30f" read on frame 5 resumes on frame 35.
      resume_frame_ = frame_ + static_cast<uint64_t>(command.frames);
      return;
    }
    if (command.kind == InputCommand::Kind::WaitSeconds) {
      if (command.seconds <= 0.0) continue;
      resume_time_ = elapsed_ + command.seconds;
      return;
    }
    Run(command, sink);
  }
}

void ScriptedInputBackend::Click(InputSink& sink, glm::vec2 position, MouseButton button) {
  // The motion is the step from the old pointer position, so it has to be worked out before
  // `pointer_` changes.
  sink.OnMouseMotion(position - pointer_);
  sink.OnMouseMove(position);
  pointer_ = position;
  sink.OnMouseButton(button, true);
  releases_.push_back({Release::What::Mouse, static_cast<int>(button)});
}

void ScriptedInputBackend::Run(const InputCommand& c, InputSink& sink) {
  using Kind = InputCommand::Kind;
  using Action = InputCommand::Action;
  switch (c.kind) {
  case Kind::WaitFrames:
  case Kind::WaitSeconds:
    break;
  case Kind::Key:
    sink.OnKey(c.key, c.action != Action::Up);
    if (c.action == Action::Press) releases_.push_back({Release::What::Key, int(c.key)});
    break;
  case Kind::MouseMove: {
    glm::vec2 to(c.position.x, c.position.y);
    sink.OnMouseMotion(to - pointer_);
    sink.OnMouseMove(to);
    pointer_ = to;
    break;
  }
  case Kind::MouseDelta:
    // Leaves `pointer_` alone, so the next move is still measured from the last absolute position.
    sink.OnMouseMotion(glm::vec2(c.position.x, c.position.y));
    break;
  case Kind::MouseButton:
    sink.OnMouseButton(c.button, c.action == Action::Down);
    break;
  case Kind::Click:
    Click(sink, glm::vec2(c.position.x, c.position.y), c.button);
    break;
  case Kind::TapWorld: {
    // Projected when the command runs, so the result depends on the camera at that frame.
    std::optional<glm::vec2> screen = Input::WorldToScreen(c.position);
    if (!screen) {
      LogWarning(fmt::format("{}:{}: tap world {} {} {}: no main camera sees that point; skipped",
                             script_.SourceName(), c.line, c.position.x, c.position.y,
                             c.position.z));
      break;
    }
    Click(sink, *screen, MouseButton::Left);
    break;
  }
  case Kind::Scroll:
    sink.OnScroll(glm::vec2(0.0f, c.position.y));
    break;
  case Kind::Touch:
    sink.OnTouch(c.finger, c.touch_phase, glm::vec2(c.position.x, c.position.y));
    break;
  case Kind::Text:
    sink.OnText(c.text);
    break;
  case Kind::PadConnect:
    sink.OnGamepadConnected(c.action == Action::Down);
    break;
  case Kind::PadButton:
    sink.OnGamepadButton(c.pad_button, c.action != Action::Up);
    if (c.action == Action::Press) releases_.push_back({Release::What::Pad, int(c.pad_button)});
    break;
  case Kind::PadAxis:
    sink.OnGamepadAxis(c.pad_axis, c.position.x);
    break;
  case Kind::Quit:
    sink.OnQuit();
    break;
  }
}

} // namespace engine
