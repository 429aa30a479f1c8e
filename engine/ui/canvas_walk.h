#pragma once
// The one walk over every canvas that drawing and ray casts share, so that
// what is hit is exactly what is seen, in the same order: root canvases in
// draw order, each depth-first (an object before its children, children in
// sibling order), through active objects only. On the way down it folds
// the groups (opacity, blocking) and the masks (clip boxes).

#include "engine/ui/ui_rect.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct CanvasElement {
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr; // the root canvas
  float alpha = 1.0f;       // the groups' combined opacity
  bool clipped = false;
  UIRect clip; // screen pixels, when clipped
};

class CanvasWalk {
public:
  enum class Purpose {
    Draw,    // skips what is fully transparent
    Raycast, // skips what groups keep from blocking ray casts
  };
  // Enabled graphics in draw order (back to front).
  static void Collect(Purpose purpose, std::vector<CanvasElement>& out);
};

} // namespace engine
