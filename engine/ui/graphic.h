#pragma once
// The base of everything a canvas draws (images, texts). A graphic draws
// inside its object's RectTransform (added when the graphic is created if
// the object has none), in its colour times a tint that buttons set for
// their hover and press states, and faded by the groups above it. With
// `raycast_target` it is found by UI ray casts and so takes pointer events
// for its object (and, by bubbling, for the object's parents).

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Canvas;
class RectTransform;
class UIMesh;

class Graphic : public Component {
public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycast_target = true;

  FK_REFLECT(Graphic)
  FK_FIELD(color)
  FK_FIELD(raycast_target)
  FK_REFLECT_END

  Graphic();
  ~Graphic() override;
  void Awake() override;

  RectTransform* rectTransform() const;
  // The root canvas this graphic is drawn by, or nullptr.
  Canvas* canvas() const;

  // Set by buttons for their states; multiplies `color` while drawing.
  glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 DrawColor() const { return color * tint; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Appends this graphic's quads, in local space, to `mesh`.
  virtual void PopulateMesh(UIMesh& mesh) = 0;
  // Whether a point in local space hits it: anywhere in its rectangle.
  virtual bool HitTest(glm::vec2 local_point) const;

private:
  mutable RectTransform* rect_ = nullptr;
  mutable uint64_t rect_generation_ = 0;
};

} // namespace engine
