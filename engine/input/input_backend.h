#pragma once
// A source of input events: the SDL devices, or a script. The input system
// asks it once per frame to report what happened since the last call.

#include "engine/input/input.h"

namespace engine {

class InputBackend {
public:
  virtual ~InputBackend() = default;
  // Reports this frame's events to `sink`. `delta_seconds` is the frame's
  // unscaled time (scripts count their timed waits with it).
  virtual void Poll(InputSink& sink, float delta_seconds) = 0;
  virtual void SetCursorLocked(bool /*locked*/) {}
  virtual void SetCursorVisible(bool /*visible*/) {}
  // A script has nothing left to play (a device never finishes).
  virtual bool Finished() const { return false; }
};

} // namespace engine
