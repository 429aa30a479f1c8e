#pragma once
// Scene-wide lighting and sky: what the day/night controller turns. The
// ambient light mixes a sky colour (for surfaces facing up) and a ground
// colour (facing down), scaled by `ambient_intensity`; the sky is a
// gradient from the horizon to the zenith, dimmed with the ambient level.

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The graphics presets a player picks from, cheapest first.
enum class GraphicsPreset { Low = 0, Medium = 1, High = 2 };

struct RenderSettings {
  static inline float ambient_intensity = 1.0f;
  static inline glm::vec4 ambient_sky_color{0.62f, 0.68f, 0.78f, 1.0f};
  static inline glm::vec4 ambient_ground_color{0.36f, 0.33f, 0.28f, 1.0f};

  static inline glm::vec4 sky_zenith_color{0.30f, 0.52f, 0.86f, 1.0f};
  static inline glm::vec4 sky_horizon_color{0.78f, 0.86f, 0.95f, 1.0f};
  static inline bool sky = true;

  // Shadows cover the view out to this many metres from the camera.
  static inline float shadow_distance = 40.0f;
  // Shadow map size in texels (square).
  static inline int shadow_resolution = 2048;
  // Sun shadows at all.
  static inline bool shadows = true;
  // Compares per shaded pixel: 1 (hard edges), 4 or 9 (soft).
  static inline int shadow_filter_taps = 9;
  // The 3D view is drawn at this fraction of the window's size each way and
  // stretched over it; the UI stays at full size.
  static inline float render_scale = 1.0f;
  // Sunlight and ambient light worked out at the vertices and blended over
  // each triangle, the shadow still per pixel: the same picture on flat-shaded
  // shapes (a face has one normal), and far cheaper per pixel on a software
  // rasteriser. Surfaces near point lights stay lit per pixel.
  static inline bool vertex_lighting = false;

  // Level of detail, by the size of an object on screen (the radius of its
  // bounds in pixels): below `lod_pixels` a mesh with a coarser version
  // draws that; below `proxy_pixels` the mesh's eight-sided stand-in (see
  // Mesh::Proxy); below `detail_cull_pixels` an object is not drawn at all;
  // below `shadow_caster_pixels` it throws no shadow; below
  // `shadow_receiver_pixels` it shows no shadow of others on itself (the
  // shadow look-up is most of what a lit pixel costs a software rasteriser).
  // 0 turns each off.
  static inline float lod_pixels = 24.0f;
  static inline float proxy_pixels = 3.0f;
  static inline float detail_cull_pixels = 0.0f;
  static inline float shadow_caster_pixels = 0.0f;
  static inline float shadow_receiver_pixels = 0.0f;

  // The shadow and opaque passes are handed to the driver in pieces of at
  // least this many triangles (at most RenderSystem::kMaxPieces of them), so
  // a software rasteriser draws one piece while the next is issued. The
  // picture is the same; 0 hands each pass over whole.
  static inline int flush_triangles = 6000;

  // Finish each stage of a frame before the next and time it (FrameStats::stage_ms).
  static inline bool profile_stages = false;

  // Back to the defaults above (the high preset at full scale).
  static void Reset();

  // ---- presets ----
  // Sets the quality fields a preset names: shadows (on, resolution,
  // distance, filter taps), the level-of-detail sizes and the render scale.
  // Lighting and sky colours are left alone.
  static void ApplyPreset(GraphicsPreset preset);
  // "low", "medium", "high"; ParsePreset reads those (any case).
  static std::string_view PresetName(GraphicsPreset preset);
  static std::optional<GraphicsPreset> ParsePreset(std::string_view name);
};

} // namespace engine
