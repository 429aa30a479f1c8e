#pragma once
// Keyboard, mouse, touch and game controllers through SDL. Also notices the
// window being closed (Input::QuitRequested). Mouse events that SDL makes
// up from touches are dropped: the facade already lets the first touch act
// as the left button.

#include "engine/input/input_backend.h"

#include <memory>

namespace engine {

class SdlInputBackend : public InputBackend {
public:
  SdlInputBackend();
  ~SdlInputBackend() override;

  void Poll(InputSink& sink, float delta_seconds) override;
  void SetCursorLocked(bool locked) override;
  void SetCursorVisible(bool visible) override;

  // False when SDL's event or controller subsystems could not start (the
  // back end then reports nothing).
  bool Ok() const { return ok_; }

private:
  struct Pads;
  std::unique_ptr<Pads> pads_;
  bool ok_ = false;
};

} // namespace engine
