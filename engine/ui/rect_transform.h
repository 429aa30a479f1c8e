#pragma once
// The rectangle of a UI element, kept beside the object's Transform.
//
// An element hangs from its parent's rectangle by two anchors (0..1 of the
// parent's size). With both anchors at one point the element has a fixed
// `size_delta` and sits `anchored_position` away from that point; with the
// anchors apart it stretches with the parent, `size_delta` being what it
// adds to the stretch. The pivot (0..1 of the element's own size) is the
// point that sits at the anchored position and the origin of the element's
// local space, so `Rect()` is always relative to the pivot.
//
// The layout writes the Transform's local x and y (z, rotation and scale are
// left to the Transform), so the object's world position is where its pivot
// is: in screen pixels for a screen-space canvas. Move UI elements through
// these fields or setters; a Transform position written directly is replaced
// at the next layout. The UI system lays everything out at the start and at
// the end of each frame; the setters lay out the element and its children
// at once.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/ray.h"
#include "engine/ui/ui_rect.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

class RectTransform : public Component {
public:
  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 anchored_position{0.0f, 0.0f};
  glm::vec2 size_delta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  FK_REFLECT(RectTransform)
  FK_FIELD(anchor_min)
  FK_FIELD(anchor_max)
  FK_FIELD(anchored_position)
  FK_FIELD(size_delta)
  FK_FIELD(pivot)
  FK_REFLECT_END

  RectTransform() { TouchStructure(); }
  ~RectTransform() override { TouchStructure(); }
  void Awake() override { ApplyLayout(); }

  // ---- the rectangle ----
  // The element's size in its own (canvas) units.
  glm::vec2 Size() const;
  // In local space: the pivot is the origin.
  UIRect Rect() const;
  // The parent's rectangle this one hangs from, or nullptr (a canvas root,
  // or an element whose parent has no rectangle: it hangs from a point).
  RectTransform* ParentRect() const;
  // The nearest canvas on this object or above it (nullptr outside a canvas).
  Canvas* GetCanvas() const;

  // ---- setters (lay out at once) ----
  void SetAnchoredPosition(glm::vec2 position);
  void SetSizeDelta(glm::vec2 size);
  // Keeps the anchors and changes size_delta so that Size() == size.
  void SetSize(glm::vec2 size);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  // Fills the parent: anchors 0..1, no offset, no extra size.
  void StretchToParent();
  // Places the pivot at a world point (keeps the anchors).
  void SetWorldPosition(glm::vec3 world);

  // ---- world space ----
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners() const;
  glm::vec3 WorldCenter() const;
  // The box around the corners in x and y: screen pixels on a screen-space
  // canvas.
  UIRect WorldRect2D() const;

  // ---- pointer conversions ----
  // Where the ray through a screen point meets this rectangle's plane, in
  // local space, and how far along the ray (0 on screen-space canvases).
  // False when the ray misses the plane, the point is outside the camera's
  // view, or the element is in no canvas.
  bool ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2* local, float* distance = nullptr) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Where `ray` meets this rectangle's plane, in local space, and the ray
  // parameter there; false when it runs along the plane or starts past it.
  bool RayToLocalPoint(const Ray& ray, glm::vec2* local, float* t = nullptr) const;

  // ---- layout ----
  // The local position the anchors give (parent local space, pivot origin).
  glm::vec2 LayoutPosition() const;
  // Writes this element's Transform local x, y and then its descendants'.
  void ApplyLayout();

  // ---- the UI on this object, for the toolkit's walks ----
  // The UI components on this object. Found once and kept until a UI
  // component is made or freed anywhere (the walks run every frame over
  // every element; looking components up by type each time would cost more
  // than the rest of the UI together).
  struct Parts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;
  };
  const Parts& parts() const;
  // The rectangle of each child object, in sibling order (nullptr for a
  // child without one).
  const std::vector<RectTransform*>& ChildRects() const;
  // The parent object's rectangle, whether or not this is a canvas root.
  RectTransform* ParentObjectRect() const;
  // Called by the constructor and destructor of every UI component.
  static void TouchStructure() { ++structure_generation_; }
  static uint64_t StructureGeneration() { return structure_generation_; }

private:
  void RefreshCache() const;
  bool IsCanvasRoot() const;

  mutable uint64_t cache_generation_ = 0;
  mutable Parts parts_;
  mutable bool parent_known_ = false;
  mutable const Transform* cached_parent_ = nullptr;
  mutable RectTransform* parent_object_rect_ = nullptr;
  mutable std::vector<Transform*> cached_children_;
  mutable std::vector<RectTransform*> child_rects_;
  mutable bool children_known_ = false;
  // Whether the canvas here is a root depends on every ancestor: kept for a frame.
  mutable uint64_t root_frame_ = ~uint64_t{0};
  mutable bool is_canvas_root_ = false;
  static inline uint64_t structure_generation_ = 1;
};

} // namespace engine
