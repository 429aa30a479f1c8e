#pragma once
// An optional readout of the frame time and rate at the top of the screen.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/text_style.h"

namespace Furrowkin {

class FrameRate : public engine::Component {
public:
  FK_REFLECT(FrameRate)
  FK_REFLECT_END

  float average_delta = 0.0f; // smoothed unscaled frame time
  engine::TextStyle style;

  void Start() override;
  void Update() override;

  // "16.7 ms (60 fps)"
  static std::string FormatReadout(float average_delta);
};

} // namespace Furrowkin
