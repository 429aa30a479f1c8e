#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {

FK_COMPONENT(RectTransform)

namespace {

void LayoutTree(Transform& transform) {
  if (auto* rect = transform.gameObject().GetComponent<RectTransform>()) {
    glm::vec2 p = rect->LayoutPosition();
    glm::vec3 local = transform.LocalPosition();
    if (local.x != p.x || local.y != p.y) transform.SetLocalPosition(glm::vec3(p, local.z));
  }
  for (Transform* child : transform.Children()) LayoutTree(*child);
}

} // namespace

RectTransform* RectTransform::ParentRect() const {
  Transform* parent = transform().Parent();
  if (!parent) return nullptr;
  // A canvas root keeps its own size: it does not hang from what it sits under.
  if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
    return nullptr;
  return parent->gameObject().GetComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

glm::vec2 RectTransform::Size() const {
  glm::vec2 size = size_delta;
  if (anchor_min != anchor_max) {
    if (RectTransform* parent = ParentRect()) size += (anchor_max - anchor_min) * parent->Size();
  }
  return size;
}

UIRect RectTransform::Rect() const {
  glm::vec2 size = Size();
  return UIRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::LayoutPosition() const {
  RectTransform* parent = ParentRect();
  if (!parent) {
    // A canvas root is placed by its canvas; anything else hangs from its
    // parent's origin.
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
      return glm::vec2(transform().LocalPosition());
    return anchored_position;
  }
  UIRect p = parent->Rect();
  glm::vec2 anchor_point = anchor_min + (anchor_max - anchor_min) * pivot;
  return p.Min() + anchor_point * p.Size() + anchored_position;
}

void RectTransform::ApplyLayout() {
  LayoutTree(transform());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchored_position = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  size_delta = size;
  ApplyLayout();
}

void RectTransform::SetSize(glm::vec2 size) {
  glm::vec2 stretch(0.0f);
  if (RectTransform* parent = ParentRect()) stretch = (anchor_max - anchor_min) * parent->Size();
  size_delta = size - stretch;
  ApplyLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchor_min = min;
  anchor_max = max;
  ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 new_pivot) {
  pivot = new_pivot;
  ApplyLayout();
}

void RectTransform::StretchToParent() {
  anchor_min = glm::vec2(0.0f);
  anchor_max = glm::vec2(1.0f);
  anchored_position = glm::vec2(0.0f);
  size_delta = glm::vec2(0.0f);
  ApplyLayout();
}

void RectTransform::SetWorldPosition(glm::vec3 world) {
  glm::vec3 local = world;
  if (Transform* parent = transform().Parent()) local = parent->InverseTransformPoint(world);
  anchored_position += glm::vec2(local) - LayoutPosition();
  ApplyLayout();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  UIRect r = Rect();
  const glm::mat4& m = transform().LocalToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
          at(r.x + r.width, r.y)};
}

glm::vec3 RectTransform::WorldCenter() const {
  glm::vec2 c = Rect().Center();
  return glm::vec3(transform().LocalToWorldMatrix() * glm::vec4(c, 0.0f, 1.0f));
}

UIRect RectTransform::WorldRect2D() const {
  auto corners = WorldCorners();
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return UIRect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2* local,
                                            float* distance) const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return false;
  std::optional<Ray> ray = canvas->RootCanvas()->ScreenRay(screen);
  if (!ray) return false;
  // Intersect in local space, where the rectangle's plane is z = 0. The
  // ray parameter is the same on both sides of an affine map.
  glm::mat4 to_local = glm::inverse(transform().LocalToWorldMatrix());
  glm::vec3 o(to_local * glm::vec4(ray->origin, 1.0f));
  glm::vec3 d(to_local * glm::vec4(ray->direction, 0.0f));
  if (std::abs(d.z) < 1e-8f) return false;
  float t = -o.z / d.z;
  if (t < 0.0f || !std::isfinite(t)) return false;
  glm::vec3 p = o + d * t;
  if (local) *local = glm::vec2(p);
  if (distance) *distance = canvas->RootCanvas()->IsScreenSpace() ? 0.0f : t;
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screen, &local) && Rect().Contains(local);
}

} // namespace engine
