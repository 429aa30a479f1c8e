#pragma once
// The frame's input poll: an EngineSystem that, first thing in every frame,
// ends the previous frame's edges and lets its back end report what
// happened since. Optionally records the session as an input script.

#include "engine/core/world.h"
#include "engine/input/input_backend.h"

#include <memory>
#include <string>

namespace engine {

class InputRecorder;

class InputSystem : public EngineSystem {
public:
  // The system's back end becomes the one the cursor calls go to.
  explicit InputSystem(std::unique_ptr<InputBackend> backend);
  ~InputSystem() override;

  // Input is read before anything else in the frame.
  int SystemOrder() const override { return -1000; }
  void BeginFrame() override;

  // Polls once with an explicit frame time (tests; BeginFrame uses the
  // frame's unscaled delta).
  void Poll(float delta_seconds);

  InputBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<InputBackend> backend);

  // Writes every event from now on to `path` in the input-script format;
  // false (and a log line) when the file cannot be written.
  bool StartRecording(const std::string& path);
  void StopRecording();
  const InputRecorder* recorder() const { return recorder_.get(); }

private:
  std::unique_ptr<InputBackend> backend_;
  std::unique_ptr<InputRecorder> recorder_;
};

} // namespace engine
