/*
 * Feeds one sink from two sources on each poll: window events pass through a filter whose
 * overrides drop all but the quit event, then the script writes to the caller's sink directly.
 */
#include "window_script_backend.h"

namespace furrowkin_app {

namespace {

// Passes on the close request only.
class QuitOnlySink final : public engine::InputSink {
public:
  explicit QuitOnlySink(engine::InputSink& target) : target_(target) {}
  void OnKey(engine::KeyCode, bool) override {}
  void OnMouseButton(engine::MouseButton, bool) override {}
  void OnMouseMove(glm::vec2) override {}
  void OnMouseMotion(glm::vec2) override {}
  void OnScroll(glm::vec2) override {}
  void OnTouch(int, engine::TouchPhase, glm::vec2) override {}
  void OnText(std::string_view) override {}
  void OnGamepadConnected(bool) override {}
  void OnGamepadButton(engine::GamepadButton, bool) override {}
  void OnGamepadAxis(engine::GamepadAxis, float) override {}
  void OnQuit() override { target_.OnQuit(); }

private:
  // Held by reference, so the target must outlive this filter; Poll builds a new one on its stack
  // around the sink it was given.
  engine::InputSink& target_;
};

} // namespace

WindowScriptBackend::WindowScriptBackend(engine::InputScript script) : script_(std::move(script)) {}

void WindowScriptBackend::Poll(engine::InputSink& sink, float delta_seconds) {
  QuitOnlySink window_sink(sink);
  // The window goes first, so a close request reaches the sink ahead of the script's input for the
  // same poll.
  window_.Poll(window_sink, delta_seconds);
  script_.Poll(sink, delta_seconds);
}

} // namespace furrowkin_app
