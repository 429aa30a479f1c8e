#include "engine/render/render_settings.h"

#include <cctype>
#include <string>

namespace engine {

void RenderSettings::Reset() {
  ambient_intensity = 1.0f;
  ambient_sky_color = {0.62f, 0.68f, 0.78f, 1.0f};
  ambient_ground_color = {0.36f, 0.33f, 0.28f, 1.0f};
  sky_zenith_color = {0.30f, 0.52f, 0.86f, 1.0f};
  sky_horizon_color = {0.78f, 0.86f, 0.95f, 1.0f};
  sky = true;
  ApplyPreset(GraphicsPreset::High);
  flush_triangles = 6000;
  profile_stages = false;
}

namespace {

struct PresetValues {
  GraphicsPreset preset;
  std::string_view name;
  int shadow_resolution;
  float shadow_distance;
  int shadow_filter_taps;
  float render_scale;
  bool vertex_lighting;
  float lod_pixels, proxy_pixels, detail_cull_pixels, shadow_caster_pixels, shadow_receiver_pixels;
};

// Low is for software rasterisers and old integrated graphics: a smaller
// scene stretched over the window, hard shadow edges close by, small things
// simplified early. High is what a graphics card draws without effort.
constexpr PresetValues kPresets[] = {
    {GraphicsPreset::Low, "low", 768, 25.0f, 1, 0.5f, true, 96.0f, 14.0f, 5.0f, 20.0f, 24.0f},
    {GraphicsPreset::Medium, "medium", 1024, 30.0f, 1, 1.0f, true, 80.0f, 12.0f, 2.0f, 14.0f,
     16.0f},
    {GraphicsPreset::High, "high", 2048, 40.0f, 9, 1.0f, true, 24.0f, 3.0f, 0.0f, 0.0f, 0.0f},
};

const PresetValues& ValuesOf(GraphicsPreset preset) {
  for (const PresetValues& v : kPresets)
    if (v.preset == preset) return v;
  return kPresets[2];
}

} // namespace

void RenderSettings::ApplyPreset(GraphicsPreset preset) {
  const PresetValues& v = ValuesOf(preset);
  shadows = true;
  shadow_resolution = v.shadow_resolution;
  shadow_distance = v.shadow_distance;
  shadow_filter_taps = v.shadow_filter_taps;
  render_scale = v.render_scale;
  vertex_lighting = v.vertex_lighting;
  lod_pixels = v.lod_pixels;
  proxy_pixels = v.proxy_pixels;
  detail_cull_pixels = v.detail_cull_pixels;
  shadow_caster_pixels = v.shadow_caster_pixels;
  shadow_receiver_pixels = v.shadow_receiver_pixels;
}

std::string_view RenderSettings::PresetName(GraphicsPreset preset) {
  return ValuesOf(preset).name;
}

std::optional<GraphicsPreset> RenderSettings::ParsePreset(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const PresetValues& v : kPresets)
    if (v.name == lower) return v.preset;
  return std::nullopt;
}

} // namespace engine
