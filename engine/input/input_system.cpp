/*
 * Owns the input back end and polls it once per frame, after Input has begun its own frame. Events
 * go straight to Input's sink, or to the recorder while one is set.
 */
#include "engine/input/input_system.h"

#include "engine/core/time.h"
#include "engine/input/input_recorder.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {
  Input::SetBackend(backend_.get());
}

InputSystem::~InputSystem() {
  // Runs before the members are destroyed, so Input drops its pointer while the back end still
  // exists.
  Input::SetBackend(nullptr);
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
  backend_ = std::move(backend);
  Input::SetBackend(backend_.get());
}

void InputSystem::BeginFrame() {
  Poll(Time::UnscaledDeltaTime());
}

void InputSystem::Poll(float delta_seconds) {
  Input::BeginFrame();
  if (!backend_) return;
  if (recorder_) {
    recorder_->BeginFrame();
    backend_->Poll(*recorder_, delta_seconds);
    recorder_->EndFrame();
  } else {
    backend_->Poll(Input::Sink(), delta_seconds);
  }
}

bool InputSystem::StartRecording(const std::string& path) {
  auto recorder = std::make_unique<InputRecorder>(path);
  // On failure `recorder_` is untouched, so a recording already running goes on.
  if (!recorder->Good()) return false;
  recorder_ = std::move(recorder);
  return true;
}

void InputSystem::StopRecording() {
  recorder_.reset();
}

} // namespace engine
