/*
 * Tests a screen point against the graphics gathered by the canvas walk, trying the target flag
 * and clip box before the ray and the graphic's own hit test. Hits are collected in walk order and
 * reversed at the end, so the last one drawn comes first. The single-hit queries run the full cast
 * and use its front result.
 */
#include "engine/ui/ui_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <optional>

namespace engine {

std::vector<UIRaycastResult> UIRaycaster::RaycastAll(glm::vec2 screen_point) {
  std::vector<CanvasElement> elements;
  CanvasWalk::Collect(CanvasWalk::Purpose::Raycast, elements);
  std::vector<UIRaycastResult> results;
  // Elements come canvas by canvas: one ray per canvas.
  Canvas* ray_canvas = nullptr;
  std::optional<Ray> ray;
  for (size_t i = 0; i < elements.size(); ++i) {
    const CanvasElement& e = elements[i];
    if (!e.graphic->raycast_target) continue;
    if (e.clipped && !e.clip.Contains(screen_point)) continue;
    if (e.canvas != ray_canvas) {
      ray_canvas = e.canvas;
      ray = e.canvas->ScreenRay(screen_point);
    }
    glm::vec2 local;
    float t = 0.0f;
    if (!ray || !e.rect->RayToLocalPoint(*ray, &local, &t)) continue;
    if (!e.graphic->HitTest(local)) continue;
    float distance = e.canvas->IsScreenSpace() ? 0.0f : t;
    // The index counts skipped elements too, so hits on elements 0 and 2 keep 0 and 2.
    results.push_back(UIRaycastResult{&e.graphic->gameObject(), e.graphic, e.canvas, distance,
                                      static_cast<int>(i), local});
  }
  std::reverse(results.begin(), results.end());
  return results;
}

bool UIRaycaster::Raycast(glm::vec2 screen_point, UIRaycastResult* result) {
  std::vector<UIRaycastResult> all = RaycastAll(screen_point);
  if (all.empty()) return false;
  // On a miss the caller's result is left untouched.
  if (result) *result = all.front();
  return true;
}

bool UIRaycaster::IsPointOverUI(glm::vec2 screen_point) {
  return Raycast(screen_point);
}

} // namespace engine
