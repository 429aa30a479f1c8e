#pragma once
// Plays an InputScript through the same interface as the devices, one frame
// per Poll: commands run in order until a wait; "press" and "click" release
// on the next frame, before anything else that frame. Headless runs and
// tests drive the game with it.

#include "engine/input/input_backend.h"
#include "engine/input/input_script.h"

#include <cstdint>

namespace engine {

class ScriptedInputBackend : public InputBackend {
public:
  explicit ScriptedInputBackend(InputScript script);

  void Poll(InputSink& sink, float delta_seconds) override;
  bool Finished() const override;

  // Frames polled so far (the first Poll is frame 1).
  uint64_t Frame() const { return frame_; }
  // Index of the next command to run.
  size_t NextCommand() const { return next_; }
  const InputScript& Script() const { return script_; }

private:
  void Run(const InputCommand& command, InputSink& sink);
  void Click(InputSink& sink, glm::vec2 position, MouseButton button);

  struct Release {
    enum class What { Key, Mouse, Pad } what;
    int code;
  };

  InputScript script_;
  size_t next_ = 0;
  uint64_t frame_ = 0;
  uint64_t resume_frame_ = 0;
  double elapsed_ = 0.0;
  double resume_time_ = -1.0;
  glm::vec2 pointer_{0.0f};
  std::vector<Release> releases_;
};

} // namespace engine
