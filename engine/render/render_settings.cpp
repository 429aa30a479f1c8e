#include "engine/render/render_settings.h"

namespace engine {

void RenderSettings::Reset() {
  ambient_intensity = 1.0f;
  ambient_sky_color = {0.62f, 0.68f, 0.78f, 1.0f};
  ambient_ground_color = {0.36f, 0.33f, 0.28f, 1.0f};
  sky_zenith_color = {0.30f, 0.52f, 0.86f, 1.0f};
  sky_horizon_color = {0.78f, 0.86f, 0.95f, 1.0f};
  sky = true;
  shadow_distance = 40.0f;
  shadow_resolution = 2048;
  shadows = true;
  shadow_filter_taps = 9;
  render_scale = 1.0f;
  profile_stages = false;
}

} // namespace engine
