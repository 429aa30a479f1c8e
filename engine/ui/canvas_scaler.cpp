#include "engine/ui/canvas_scaler.h"

#include "engine/core/prefs.h"

#include "engine/core/type_registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

FK_COMPONENT(CanvasScaler)

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen_size) const {
  float scale = scale_factor;
  if (ui_scale_mode == CanvasScaleMode::ScaleWithScreenSize && reference_resolution.x > 0.0f &&
      reference_resolution.y > 0.0f && screen_size.x > 0.0f && screen_size.y > 0.0f) {
    float match = std::clamp(match_width_or_height, 0.0f, 1.0f);
    float log_width = std::log2(screen_size.x / reference_resolution.x);
    float log_height = std::log2(screen_size.y / reference_resolution.y);
    scale = std::exp2(log_width + (log_height - log_width) * match) * UserScale();
  }
  // A zero or broken factor would make every rectangle infinite.
  if (!(scale > 1e-4f) || !std::isfinite(scale)) scale = 1.0f;
  return scale;
}

namespace {
constexpr std::string_view kUserScaleKey = "ui_scale";
float g_user_scale = -1.0f; // not read yet
} // namespace

float CanvasScaler::UserScale() {
  if (g_user_scale < 0.0f) {
    float stored = Prefs::GetFloat(kUserScaleKey, 1.0f);
    bool valid = std::isfinite(stored) && stored >= kMinUserScale && stored <= kMaxUserScale;
    g_user_scale = valid ? stored : 1.0f;
  }
  return g_user_scale;
}

void CanvasScaler::SetUserScale(float scale) {
  if (!std::isfinite(scale)) scale = 1.0f;
  g_user_scale = std::clamp(scale, kMinUserScale, kMaxUserScale);
  Prefs::SetFloat(kUserScaleKey, g_user_scale);
}

} // namespace engine
