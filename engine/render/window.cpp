#include "engine/render/window.h"

#include "engine/core/log.h"
#include "engine/input/screen.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>

namespace engine {

namespace {

Window* g_current = nullptr;

struct ContextRequest {
  bool gles;
  int major, minor;
};

// Must run before SDL_CreateWindow, which takes the window's pixel format from these values. The
// reset drops whatever an earlier try had set.
void SetAttributes(const ContextRequest& r) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      r.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(fmt::format("Render: SDL video could not start: {}", SDL_GetError()));
    return nullptr;
  }
  // One load of the GL library for the whole run: SDL would otherwise unload
  // and reload the driver with every window, leaving function pointers of
  // the old load behind.
  static bool gl_library_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
  if (!gl_library_loaded) {
    LogError(fmt::format("Render: no GL library could be loaded: {}", SDL_GetError()));
    return nullptr;
  }
  const char* force_es = std::getenv("FURROWKIN_GLES");
  bool es_first =
      options.prefer_gles || (force_es && std::strcmp(force_es, "0") != 0 && force_es[0] != '\0');
  ContextRequest requests[2] = {{false, 3, 3}, {true, 3, 0}};
  if (es_first) std::swap(requests[0], requests[1]);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::string failures;
  for (const ContextRequest& r : requests) {
    SetAttributes(r);
    SDL_Window* sdl_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!sdl_window) {
      failures += fmt::format(" window: {};", SDL_GetError());
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdl_window);
    if (!context) {
      failures += fmt::format(" {} {}.{}: {};", r.gles ? "OpenGL ES" : "OpenGL", r.major, r.minor,
                              SDL_GetError());
      SDL_DestroyWindow(sdl_window);
      continue;
    }
    SDL_GL_MakeCurrent(sdl_window, context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<Window> window(new Window());
    window->window_ = sdl_window;
    window->context_ = context;
    window->gles_ = r.gles;
    glm::ivec2 size = window->DrawableSize();
    Screen::SetSize(size.x, size.y);
    g_current = window.get();
    return window;
  }
  LogError(fmt::format("Render: no GL context could be made:{}", failures));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

Window::~Window() {
  if (g_current == this) g_current = nullptr;
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current() {
  return g_current;
}

void Window::SetFullscreen(bool fullscreen) {
  auto* w = static_cast<SDL_Window*>(window_);
  if (!w || IsFullscreen() == fullscreen) return;
  if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(fmt::format("Render: the window could not change to {}: {}",
                           fullscreen ? "fullscreen" : "a window", SDL_GetError()));
    return;
  }
  glm::ivec2 size = DrawableSize();
  Screen::SetSize(size.x, size.y);
}

bool Window::IsFullscreen() const {
  auto* w = static_cast<SDL_Window*>(window_);
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  return {w, h};
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

void Window::Swap() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

} // namespace engine
