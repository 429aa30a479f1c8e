#pragma once
// An axis-aligned rectangle: the minimum corner (bottom-left, y up) and a
// size. Rectangles of UI elements, clip areas and screen boxes all use it.

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static UIRect MinMax(glm::vec2 min, glm::vec2 max) {
    return UIRect{min.x, min.y, max.x - min.x, max.y - min.y};
  }

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two cells hits both.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  // The overlap (zero-sized, never negative, when there is none).
  UIRect Intersect(const UIRect& o) const {
    glm::vec2 lo(std::max(x, o.x), std::max(y, o.y));
    glm::vec2 hi(std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height));
    hi = glm::vec2(std::max(hi.x, lo.x), std::max(hi.y, lo.y));
    return MinMax(lo, hi);
  }
  bool operator==(const UIRect&) const = default;
};

} // namespace engine
