#include "engine/render/graphics_options.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/render/render_device.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <string>

namespace engine {
namespace {

float ClampScale(float scale) {
  return std::clamp(scale, GraphicsOptions::kMinRenderScale, 1.0f);
}

} // namespace

bool GraphicsOptions::IsSoftwareRenderer(std::string_view renderer_name) {
  std::string lower;
  for (char c : renderer_name)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view word : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

GraphicsPreset GraphicsOptions::DefaultFor(std::string_view renderer_name) {
  return IsSoftwareRenderer(renderer_name) ? GraphicsPreset::Low : GraphicsPreset::High;
}

std::optional<GraphicsPreset> GraphicsOptions::StoredPreset() {
  if (!Prefs::HasKey(kPresetKey)) return std::nullopt;
  std::string name = Prefs::GetString(kPresetKey);
  std::optional<GraphicsPreset> preset = RenderSettings::ParsePreset(name);
  if (!preset)
    LogWarning(fmt::format("prefs.json: {}: \"{}\" is not low, medium or high; ignored", kPresetKey,
                           name));
  return preset;
}

GraphicsPreset GraphicsOptions::Apply(const RenderDevice& device,
                                      std::optional<GraphicsPreset> preset,
                                      std::optional<float> render_scale) {
  bool from_flag = preset.has_value();
  if (!preset) preset = StoredPreset();
  if (!preset) {
    preset = DefaultFor(device.Name());
    if (device.HasGpu()) Prefs::SetString(kPresetKey, RenderSettings::PresetName(*preset));
    LogInfo(fmt::format("Render: first start on {}: the {} graphics preset", device.Name(),
                        RenderSettings::PresetName(*preset)));
  }
  RenderSettings::ApplyPreset(*preset);
  if (render_scale)
    RenderSettings::render_scale = ClampScale(*render_scale);
  else if (!from_flag && Prefs::HasKey(kRenderScaleKey))
    RenderSettings::render_scale = ClampScale(Prefs::GetFloat(kRenderScaleKey, 1.0f));
  return *preset;
}

void GraphicsOptions::ChoosePreset(GraphicsPreset preset) {
  Prefs::SetString(kPresetKey, RenderSettings::PresetName(preset));
  Prefs::DeleteKey(kRenderScaleKey);
  RenderSettings::ApplyPreset(preset);
}

void GraphicsOptions::ChooseRenderScale(float scale) {
  scale = ClampScale(scale);
  Prefs::SetFloat(kRenderScaleKey, scale);
  RenderSettings::render_scale = scale;
}

} // namespace engine
