#pragma once
// The game's window and its GL context, through SDL. A desktop OpenGL 3.3
// core context is tried first, then OpenGL ES 3.0 (what SDL's offscreen
// driver offers); the renderer's shaders are written for both.
// FURROWKIN_GLES=1 in the environment asks for ES first.

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Furrowkin";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
  // Covers the whole desktop (the options screen's "Fullscreen").
  bool fullscreen = false;
  // Ask for OpenGL ES 3.0 before desktop GL (also FURROWKIN_GLES=1).
  bool prefer_gles = false;
};

class Window {
public:
  // nullptr (and a log line saying why) when no window or GL context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size in pixels of what is drawn (may exceed the window size on HiDPI).
  glm::ivec2 DrawableSize() const;
  void SetTitle(const std::string& title);
  void Swap();
  // Switches between a window and the whole desktop; the drawable size
  // follows with the next window event.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // The window made last and still open, or nullptr (headless runs).
  static Window* Current();

  // The context is OpenGL ES (shaders take the ES version header).
  bool IsGles() const { return gles_; }

  // SDL handles for the device (opaque here to keep SDL out of headers).
  void* sdl_window() const { return window_; }
  void* gl_context() const { return context_; }

private:
  Window() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
};

} // namespace engine
