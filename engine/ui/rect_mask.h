#pragma once
// Clips everything below it to its rectangle: drawing (the draw list carries
// the clip box) and ray casts (a point outside the box hits nothing below).
// Only on screen-space canvases, where the box is axis-aligned in pixels;
// on a world-space canvas it has no effect.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace engine {

class RectMask : public Component {
public:
  RectMask();
  ~RectMask() override;

  FK_REFLECT(RectMask)
  FK_REFLECT_END
};

} // namespace engine
