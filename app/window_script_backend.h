#pragma once
// Input for a scripted run in a window: the script plays every key, click
// and touch, while the window's own events are still pumped (so it redraws
// and can be closed) but only its close request gets through. A hand on the
// mouse cannot disturb a replay.

#include "engine/input/input_backend.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/input/sdl_input_backend.h"

#include <memory>

namespace furrowkin_app {

class WindowScriptBackend : public engine::InputBackend {
public:
  explicit WindowScriptBackend(engine::InputScript script);

  void Poll(engine::InputSink& sink, float delta_seconds) override;
  void SetCursorLocked(bool locked) override { window_.SetCursorLocked(locked); }
  void SetCursorVisible(bool visible) override { window_.SetCursorVisible(visible); }
  bool Finished() const override { return script_.Finished(); }

private:
  engine::SdlInputBackend window_;
  engine::ScriptedInputBackend script_;
};

} // namespace furrowkin_app
