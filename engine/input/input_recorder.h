#pragma once
// Writes what a back end reports as an input script (see input_script.h), so
// that a played session can be played again: every event keeps its frame,
// and waits are counted in frames, which replays exactly under a fixed
// frame time. Sits between the back end and the facade and passes every
// event on.

#include "engine/input/input.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class InputRecorder final : public InputSink {
public:
  // Records into memory only.
  InputRecorder();
  // Also appends each frame's lines to `path` as it goes (so a crash keeps
  // what was played). Good() tells whether the file could be opened.
  explicit InputRecorder(const std::string& path);

  // Where events go on to (normally Input::Sink()).
  void SetTarget(InputSink* target) { target_ = target; }
  // Frame boundaries, called around each Poll by the input system.
  void BeginFrame();
  void EndFrame();

  bool Good() const { return !file_path_.empty() ? file_.good() : true; }
  // Everything recorded so far.
  const std::string& Text() const { return text_; }

  void OnKey(KeyCode key, bool down) override;
  void OnMouseButton(MouseButton button, bool down) override;
  void OnMouseMove(glm::vec2 position) override;
  void OnMouseMotion(glm::vec2 delta) override;
  void OnScroll(glm::vec2 delta) override;
  void OnTouch(int finger_id, TouchPhase phase, glm::vec2 position) override;
  void OnText(std::string_view utf8) override;
  void OnGamepadConnected(bool connected) override;
  void OnGamepadButton(GamepadButton button, bool down) override;
  void OnGamepadAxis(GamepadAxis axis, float value) override;
  void OnQuit() override;

private:
  void Line(std::string line);
  void FlushMove();

  InputSink* target_ = nullptr;
  std::string file_path_;
  std::ofstream file_;
  std::string text_;
  std::vector<std::string> frame_lines_;
  uint64_t frame_ = 0;
  uint64_t last_written_frame_ = 1;
  glm::vec2 pointer_{0.0f};
  glm::vec2 frame_position_change_{0.0f};
  glm::vec2 frame_motion_{0.0f};
  bool move_pending_ = false;
};

} // namespace engine
