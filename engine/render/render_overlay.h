#pragma once
// Drawing on top of the finished scene, in screen pixels (origin
// bottom-left): how the UI toolkit and world-space text reach the screen.
// An overlay registers with the RenderSystem and is called once per
// rendered frame, after every camera, in OverlayOrder (lower first).

#include "engine/render/render_device.h"

#include <string_view>
#include <vector>

namespace engine {

class Texture;

// What an overlay draws with. Every call is one draw call in the frame's
// statistics.
class OverlayPainter {
public:
  virtual ~OverlayPainter() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Triangles (three vertices each) in pixels; `texture` nullptr draws the
  // vertex colours alone; `clip` (x, y, w, h) limits drawing when w > 0.
  virtual void DrawTriangles(const QuadVertex* vertices, size_t vertex_count,
                             const Texture* texture, glm::ivec4 clip = glm::ivec4(0)) = 0;
};

class RenderOverlay {
public:
  virtual ~RenderOverlay() = default;
  virtual int OverlayOrder() const { return 0; }
  virtual void DrawOverlay(OverlayPainter& painter) = 0;
};

// One piece of text anchored in the world (a name tag, a damage number), as
// the main camera sees it this frame.
struct WorldTextItem {
  std::string text; // as shown (translated)
  glm::vec3 world_position{0.0f};
  glm::vec2 screen_position{0.0f}; // pixels, origin bottom-left
  float distance = 0.0f;           // in front of the camera, metres
  float size = 16.0f;              // pixels
  glm::vec4 color{1.0f};
  float max_width = 0.0f; // pixels; 0: no wrapping
};

// Turns world text into pixels; the UI toolkit provides one. Called after
// the scene with every visible WorldText, farthest first.
class WorldTextBackend {
public:
  virtual ~WorldTextBackend() = default;
  virtual void DrawWorldTexts(const std::vector<WorldTextItem>& items, OverlayPainter& painter) = 0;
};

} // namespace engine
