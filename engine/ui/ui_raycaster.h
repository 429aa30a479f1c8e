#pragma once
// UI ray casts: which elements lie under a screen point. Every graphic with
// `raycast_target` on an active object counts, unless a group above it does
// not block ray casts or a mask above it clips the point away.
//
// Results come in draw order, the topmost (drawn last) first: screen-space
// canvases before world-space ones. Distance is 0 on screen-space canvases
// and the distance along the camera's ray on world-space ones.

#include "engine/core/handle.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UIRaycastResult {
  GameObject* object = nullptr; // good for this frame
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr; // the root canvas
  float distance = 0.0f;
  int draw_index = 0;          // position in the frame's draw order (higher is on top)
  glm::vec2 local_point{0.0f}; // the point in the element's local space
};

class UIRaycaster {
public:
  // Every element under the point, topmost first.
  static std::vector<UIRaycastResult> RaycastAll(glm::vec2 screen_point);
  // The topmost element under the point, if any.
  static bool Raycast(glm::vec2 screen_point, UIRaycastResult* result = nullptr);
  static bool IsPointOverUI(glm::vec2 screen_point);
};

} // namespace engine
