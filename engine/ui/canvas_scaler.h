#pragma once
// How a screen-space canvas maps its units to screen pixels. With a constant
// pixel size one canvas unit is `scale_factor` pixels. Scaling with the
// screen size keeps a layout made for `reference_resolution` the same on any
// window: the scale is a blend, in log space, of the width ratio and the
// height ratio (`match_width_or_height` 0 follows the width, 1 the height),
// so a layout made for 800x600 keeps its proportions on a phone.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <glm/vec2.hpp>

namespace engine {

enum class CanvasScaleMode {
  ConstantPixelSize = 0,
  ScaleWithScreenSize = 1,
};
FK_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class CanvasScaler : public Component {
public:
  CanvasScaleMode ui_scale_mode = CanvasScaleMode::ConstantPixelSize;
  float scale_factor = 1.0f;
  glm::vec2 reference_resolution{800.0f, 600.0f};
  float match_width_or_height = 0.0f;
  // World-space canvases: glyphs are rasterized at this many pixels per unit.
  float dynamic_pixels_per_unit = 1.0f;

  FK_REFLECT(CanvasScaler)
  FK_FIELD(ui_scale_mode)
  FK_FIELD(scale_factor)
  FK_FIELD(reference_resolution)
  FK_FIELD(match_width_or_height)
  FK_FIELD(dynamic_pixels_per_unit)
  FK_REFLECT_END

  // Screen pixels per canvas unit for a screen of this size (always > 0).
  // Screen-size scaling is multiplied by the player's UI scale.
  float ComputeScaleFactor(glm::vec2 screen_size) const;

  // The player's UI scale, kMinUserScale .. kMaxUserScale: the preference
  // "ui_scale" (1 when absent or out of range), read on first use.
  static constexpr float kMinUserScale = 0.5f;
  static constexpr float kMaxUserScale = 2.0f;
  static float UserScale();
  // Clamps, applies at once to every screen-size canvas and stores it.
  static void SetUserScale(float scale);
};

} // namespace engine
