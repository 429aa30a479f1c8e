#pragma once
// The OpenGL device: GL 3.3 core or OpenGL ES 3.0, whichever the window got.

#include "engine/render/render_device.h"

#include <memory>
#include <string>

namespace engine {

class Window;

// nullptr (and a log line) when the GL functions cannot be loaded or the
// shaders do not build.
std::unique_ptr<RenderDevice> CreateGlDevice(Window& window);

} // namespace engine
