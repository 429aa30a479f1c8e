#pragma once
// Keeps an effect with the view: every frame it stands at the camera's
// follow point, turned along the camera's front (horizontal) direction. The
// rain carries it, so it rains wherever the player goes.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class CameraFX : public engine::Component {
public:
  // After the camera has moved this frame.
  static constexpr int kExecutionOrder = 1100;

  FK_REFLECT(CameraFX)
  FK_REFLECT_END

  void Start() override;
  void LateUpdate() override;

private:
  void Follow();
};

} // namespace Furrowkin
