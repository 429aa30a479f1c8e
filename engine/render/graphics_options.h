#pragma once
// The player's graphics choice, kept in the preferences so it outlives the
// run, and what the first start picks before there is one:
//
//   "graphics_preset"  "low", "medium" or "high"
//   "render_scale"     0.25 .. 1: the 3D view's size against the window's,
//                      each way (absent: the preset's own)
//
// The first start on a renderer that draws in software (Mesa's llvmpipe,
// softpipe, any "software" renderer) picks low, else high, and stores it.

#include "engine/render/render_settings.h"

#include <optional>
#include <string_view>

namespace engine {

class RenderDevice;

class GraphicsOptions {
public:
  static constexpr std::string_view kPresetKey = "graphics_preset";
  static constexpr std::string_view kRenderScaleKey = "render_scale";
  static constexpr float kMinRenderScale = 0.25f;

  // Whether a renderer of this name (RenderDevice::Name) draws on the CPU.
  static bool IsSoftwareRenderer(std::string_view renderer_name);
  // The preset for a first start on this renderer.
  static GraphicsPreset DefaultFor(std::string_view renderer_name);

  // Applies the stored choice to the render settings; without one, picks the
  // default for `device` and stores it (not for a device without a GPU,
  // whose runs draw nothing a player sees). `preset` and `render_scale`,
  // when given (command-line flags), win for this run and are not stored.
  static GraphicsPreset Apply(const RenderDevice& device,
                              std::optional<GraphicsPreset> preset = std::nullopt,
                              std::optional<float> render_scale = std::nullopt);

  // ---- for the options screen: stores the choice and applies it now ----
  // A preset brings its own render scale (a stored one is forgotten).
  static void ChoosePreset(GraphicsPreset preset);
  static void ChooseRenderScale(float scale);
  // The stored preset, if any.
  static std::optional<GraphicsPreset> StoredPreset();
};

} // namespace engine
