#pragma once
// The quads one graphic draws, in its element's local space (the pivot is
// the origin, y up). Graphics fill it; the UI system places the quads in the
// world, applies group opacity and clipping and appends them to the frame's
// draw list. Tests read it to check what a graphic would draw.

#include "engine/ui/ui_rect.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Texture;

struct UIMeshVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// Corners in the order bottom-left, top-left, top-right, bottom-right; a
// triangle is a quad whose last two corners are the same point. Drawn as
// the triangles (0, 1, 2) and (2, 3, 0).
struct UIQuad {
  std::array<UIMeshVertex, 4> corners;
  const Texture* texture = nullptr; // nullptr: plain colour
};

// A texture's sub-rectangle in UV space: (u0, v0) bottom-left, (u1, v1) top-right.
struct UVRect {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{1.0f, 1.0f};
  glm::vec2 At(glm::vec2 t) const { return min + (max - min) * t; }
};

class UIMesh {
public:
  // Screen pixels per local unit where the graphic will be drawn, so text
  // can be rasterized sharp.
  float pixels_per_unit = 1.0f;

  void AddQuad(const std::array<glm::vec2, 4>& positions, const std::array<glm::vec2, 4>& uvs,
               glm::vec4 color, const Texture* texture);
  // An axis-aligned rectangle showing `uv` of the texture.
  void AddRect(const UIRect& rect, const UVRect& uv, glm::vec4 color, const Texture* texture);
  const std::vector<UIQuad>& quads() const { return quads_; }
  bool empty() const { return quads_.empty(); }
  void Clear() { quads_.clear(); }

private:
  std::vector<UIQuad> quads_;
};

} // namespace engine
