/*
 * Ties a graphic to its rectangle and root canvas. Construction and destruction both report a
 * structure change, and rectTransform repeats its component look-up whenever the structure
 * generation differs from the one it remembered.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Graphic::Graphic() {
  RectTransform::TouchStructure();
}
Graphic::~Graphic() {
  RectTransform::TouchStructure();
}

// A subclass that overrides Awake must call this one, or its object may lack a rectangle.
void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  if (rect_generation_ != RectTransform::StructureGeneration()) {
    rect_ = gameObject().GetComponent<RectTransform>();
    rect_generation_ = RectTransform::StructureGeneration();
  }
  return rect_;
}

Canvas* Graphic::canvas() const {
  Canvas* c = gameObject().GetComponentInParent<Canvas>();
  return c ? c->RootCanvas() : nullptr;
}

bool Graphic::HitTest(glm::vec2 local_point) const {
  RectTransform* rect = rectTransform();
  return rect && rect->Rect().Contains(local_point);
}

} // namespace engine
