/*
 * Works out where UI rectangles sit and writes the result into their Transforms. Size and
 * LayoutPosition are computed on demand from the fields and the parent chain, while LayoutTree
 * walks down the hierarchy and stores positions. A setter changes fields and then runs that walk,
 * so a field written directly reaches the Transform only at the next layout. Component, parent and
 * child lookups are cached, and RefreshCache drops them when the shared structure generation
 * moves. Pointer queries turn a screen point into a ray and meet it with the rectangle's plane in
 * local space.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine {

FK_COMPONENT(RectTransform)

namespace {

// Declared ahead because LayoutChildren and LayoutTree call each other.
void LayoutTree(RectTransform* rect, Transform& transform);

// An object with no rectangle inside a UI tree: its children may have one.
void LayoutChildren(Transform& transform) {
  for (Transform* child : transform.Children())
    LayoutTree(child->gameObject().GetComponent<RectTransform>(), *child);
}

void LayoutTree(RectTransform* rect, Transform& transform) {
  // The walk goes on through an object without a rectangle, so elements deeper down are still laid
  // out.
  if (!rect) {
    LayoutChildren(transform);
    return;
  }
  glm::vec2 p = rect->LayoutPosition();
  glm::vec3 local = transform.LocalPosition();
  // Keeps z, and skips the write when x and y already match.
  if (local.x != p.x || local.y != p.y) transform.SetLocalPosition(glm::vec3(p, local.z));
  // ChildRects has one entry per child in the same order, null where there is no rectangle, so one
  // index serves both lists.
  const std::vector<RectTransform*>& rects = rect->ChildRects();
  const std::vector<Transform*>& children = transform.Children();
  for (size_t i = 0; i < children.size(); ++i) LayoutTree(rects[i], *children[i]);
}

} // namespace

void RectTransform::RefreshCache() const {
  // The shared counter starts at 1 and this copy at 0, so the first call always fills the cache.
  if (cache_generation_ == structure_generation_) return;
  cache_generation_ = structure_generation_;
  parts_ = Parts{};
  for (Component* c : gameObject().Components()) {
    if (c->IsDestroying()) continue;
    // Each component lands in one list at most. Every graphic and group is kept, but only the
    // first mask and the first canvas.
    if (auto* g = dynamic_cast<Graphic*>(c))
      parts_.graphics.push_back(g);
    else if (auto* group = dynamic_cast<CanvasGroup*>(c))
      parts_.groups.push_back(group);
    else if (auto* mask = dynamic_cast<RectMask*>(c); mask && !parts_.mask)
      parts_.mask = mask;
    else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !parts_.canvas)
      parts_.canvas = canvas;
  }
  parent_known_ = false;
  children_known_ = false;
  // All ones stands for "not known", so IsCanvasRoot asks the canvas again.
  root_frame_ = ~uint64_t{0};
}

const RectTransform::Parts& RectTransform::parts() const {
  RefreshCache();
  return parts_;
}

const std::vector<RectTransform*>& RectTransform::ChildRects() const {
  RefreshCache();
  const std::vector<Transform*>& children = transform().Children();
  // The list is compared as well as the generation, because moving existing children about makes
  // or frees no component.
  if (!children_known_ || cached_children_ != children) {
    cached_children_ = children;
    child_rects_.clear();
    for (Transform* child : children)
      child_rects_.push_back(child->gameObject().GetComponent<RectTransform>());
    children_known_ = true;
  }
  return child_rects_;
}

RectTransform* RectTransform::ParentObjectRect() const {
  RefreshCache();
  const Transform* parent = transform().Parent();
  if (!parent_known_ || parent != cached_parent_) {
    cached_parent_ = parent;
    parent_object_rect_ = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    parent_known_ = true;
    // Under another parent the canvas here may gain or lose its root status, so the answer kept
    // for this frame is dropped.
    root_frame_ = ~uint64_t{0};
  }
  return parent_object_rect_;
}

bool RectTransform::IsCanvasRoot() const {
  RefreshCache();
  if (!parts_.canvas) return false;
  if (root_frame_ != Time::FrameCount()) {
    is_canvas_root_ = parts_.canvas->IsRootCanvas();
    root_frame_ = Time::FrameCount();
  }
  return is_canvas_root_;
}

RectTransform* RectTransform::ParentRect() const {
  // A canvas root keeps its own size: it does not hang from what it sits under.
  if (IsCanvasRoot()) return nullptr;
  return ParentObjectRect();
}

Canvas* RectTransform::GetCanvas() const {
  RefreshCache();
  if (parts_.canvas) return parts_.canvas;
  if (RectTransform* parent = ParentObjectRect()) return parent->GetCanvas();
  // The parent object has no rectangle to ask, so the search goes on through its components and
  // ancestors.
  return transform().Parent() ? transform().Parent()->gameObject().GetComponentInParent<Canvas>()
                              : nullptr;
}

// Recurses up the parents only while the anchors are apart. With anchors 0 and 1 on x, a parent
// 800 wide and a size_delta of -20, the width is 800 - 20 = 780.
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

// The pivot picks the point between the two anchors. With a parent 200 wide and pivoted at its
// centre, p.Min().x is -100; both anchors at 1 and an anchored x of -20 give -100 + 200 - 20 = 80.
glm::vec2 RectTransform::LayoutPosition() const {
  RectTransform* parent = ParentRect();
  if (!parent) {
    // A canvas root is placed by its canvas; anything else hangs from its
    // parent's origin.
    if (IsCanvasRoot()) return glm::vec2(transform().LocalPosition());
    return anchored_position;
  }
  UIRect p = parent->Rect();
  glm::vec2 anchor_point = anchor_min + (anchor_max - anchor_min) * pivot;
  return p.Min() + anchor_point * p.Size() + anchored_position;
}

void RectTransform::ApplyLayout() {
  LayoutTree(this, transform());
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
  // Takes off what the anchors will add back in Size. For a width of 300 under a parent of 800
  // with anchors 0 and 1, size_delta becomes -500.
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
  // The anchored position adds straight into LayoutPosition, so shifting it by the missing
  // distance is enough: at 50, wanted at 80, an anchored x of 10 becomes 40.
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
  // Rotation can make any corner the extreme one, so all are compared. A square of side 100 turned
  // by 45 degrees gives a box about 141 wide.
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return UIRect::MinMax(lo, hi);
}

bool RectTransform::RayToLocalPoint(const Ray& ray, glm::vec2* local, float* t_out) const {
  // Intersect in local space, where the rectangle's plane is z = 0. The
  // ray parameter is the same on both sides of an affine map.
  glm::mat4 to_local = glm::inverse(transform().LocalToWorldMatrix());
  glm::vec3 o(to_local * glm::vec4(ray.origin, 1.0f));
  // w = 0 leaves out the translation. The direction is not normalized afterwards, since that would
  // change the meaning of t.
  glm::vec3 d(to_local * glm::vec4(ray.direction, 0.0f));
  if (std::abs(d.z) < 1e-8f) return false;
  float t = -o.z / d.z;
  // Rejects a plane behind the ray's origin. A NaN passes the first comparison, so the finite test
  // is needed too.
  if (t < 0.0f || !std::isfinite(t)) return false;
  if (local) *local = glm::vec2(o + d * t);
  if (t_out) *t_out = t;
  return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2* local,
                                            float* distance) const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return false;
  Canvas* root = canvas->RootCanvas();
  // The ray comes from the root canvas, even when the nearest canvas is a nested one.
  std::optional<Ray> ray = root->ScreenRay(screen);
  float t = 0.0f;
  if (!ray || !RayToLocalPoint(*ray, local, &t)) return false;
  if (distance) *distance = root->IsScreenSpace() ? 0.0f : t;
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  // `local` is set only on success, so the conversion must come first in the &&.
  return ScreenPointToLocalPoint(screen, &local) && Rect().Contains(local);
}

} // namespace engine
