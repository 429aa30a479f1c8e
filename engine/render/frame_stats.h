#pragma once
// What the last rendered frame cost, counted on the CPU side as draws are
// issued, so a headless run counts the same numbers a window would.

#include <cstdint>

namespace engine {

struct FrameStats {
  uint32_t draw_calls = 0;        // every draw issued: shadow, sky, scene, effects, overlay
  uint32_t shadow_draw_calls = 0; // of which into the shadow map
  uint64_t triangles = 0;         // triangles of every draw, instances included
  uint32_t visible_renderers = 0; // renderers that passed the view test
  uint32_t culled_renderers = 0;
  uint32_t instances = 0; // mesh instances drawn in the main pass
  uint32_t batches = 0;   // instanced draws in the main pass
  uint32_t flushes = 0;   // hand-overs of a piece of a pass to the driver
  double frame_ms = 0.0;  // CPU time of the render call

  // Where the frame went, in milliseconds, when RenderSettings::profile_stages
  // is on: the device finishes each stage before the next starts, so a
  // software rasteriser's work lands in the stage that asked for it (which
  // costs the overlap between stages; leave it off for frame rates).
  enum Stage {
    kCollect,
    kShadows,
    kOpaque,
    kSky,
    kTransparent,
    kEffects,
    kUpscale, // the scaled scene stretched over the window
    kOverlay,
    kPresent
  };
  static constexpr int kStageCount = 9;
  static constexpr const char* kStageNames[kStageCount] = {"collect", "shadows",     "opaque",
                                                           "sky",     "transparent", "effects",
                                                           "upscale", "overlay",     "present"};
  double stage_ms[kStageCount] = {};
};

} // namespace engine
