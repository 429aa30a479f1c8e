#pragma once
// The thin device under the renderer: uploads meshes and textures, sets up
// the passes and issues draws. The renderer decides what is drawn (culling,
// batching, order) and counts it; a device only carries it out. The GL
// device draws; the null device draws nothing, so headless runs keep every
// decision and count of the CPU side.

#include "engine/render/image.h"

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

class Mesh;
class Texture;

// Per-frame constants of the main pass.
struct FrameConstants {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 view_projection{1.0f};
  glm::vec3 camera_position{0.0f};
  glm::vec3 to_sun{0.0f, 1.0f, 0.0f}; // unit vector toward the sun
  glm::vec3 sun_color{0.0f};          // colour x intensity
  float shadow_strength = 0.0f;
  bool shadows = false;
  glm::mat4 shadow_matrix{1.0f};    // world -> shadow map (0..1 in x, y, z)
  float shadow_texel_world = 0.05f; // one shadow texel in metres (for biasing)
  glm::vec3 ambient_sky{0.0f};      // colour x intensity
  glm::vec3 ambient_ground{0.0f};
  // Point lights: position and range, colour x intensity.
  static constexpr int kMaxPointLights = 4;
  int point_light_count = 0;
  glm::vec4 point_light_position_range[kMaxPointLights] = {};
  glm::vec3 point_light_color[kMaxPointLights] = {};
  glm::vec3 sky_zenith{0.0f};
  glm::vec3 sky_horizon{0.0f};
  float time = 0.0f;
};

// How one draw blends, tests and lights.
struct DrawState {
  uint8_t src_blend = 1; // 0 zero, 1 one, 5 source alpha, 10 one minus source alpha ...
  uint8_t dst_blend = 0;
  bool depth_write = true;
  bool depth_test = true;
  bool alpha_test = false;
  bool premultiply = false;
  bool lit = true;
  bool receive_shadows = true;
  bool double_sided = false;
  float cutoff = 0.5f;
  glm::vec4 color{1.0f};
  glm::vec4 uv_scale_offset{1.0f, 1.0f, 0.0f, 0.0f};
};

// An alpha-tested shadow caster: texels whose alpha x `alpha` is below
// `cutoff` throw no shadow.
struct ShadowCutout {
  const Texture* texture = nullptr;
  float alpha = 1.0f;
  float cutoff = 0.5f;
  glm::vec4 uv_scale_offset{1.0f, 1.0f, 0.0f, 0.0f};
};

// A vertex UV below this (in x) draws the vertex colour alone, untextured:
// how plain overlay quads share a draw with textured ones.
inline constexpr float kPlainColourUv = -8.0f;

// A vertex of a camera-facing effect quad or a screen-space overlay.
struct QuadVertex {
  glm::vec3 position{0.0f}; // world space (effects) or pixels (overlay; z ignored)
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// What the settings ask of the device itself.
struct DeviceQuality {
  int shadow_filter_taps = 9; // 1, 4 or 9 compares per shaded pixel
  float scene_scale = 1.0f;   // the scene's pixels per window pixel, each way (0.25 .. 1)
  // Sunlight and ambient worked out per vertex rather than per pixel (the
  // shadow is still looked up per pixel).
  bool vertex_lighting = false;
};

class RenderDevice {
public:
  virtual ~RenderDevice() = default;
  virtual std::string_view Name() const = 0;
  // False for the null device: nothing reaches a screen.
  virtual bool HasGpu() const = 0;

  // Frees what was uploaded for meshes and textures that are gone.
  virtual void ReleaseMesh(uint64_t mesh_id) = 0;
  virtual void ReleaseTexture(uint64_t texture_id) = 0;

  virtual void BeginFrame(int width, int height) = 0;

  // Depth from the sun's view into the shadow map.
  virtual void BeginShadowPass(const glm::mat4& light_view_projection, int size) = 0;
  // `cutout` (nullptr for solid casters) says how an alpha-tested caster is
  // cut, so leaves and fences throw their real shape.
  virtual void DrawShadowCasters(const Mesh& mesh, int submesh, const ShadowCutout* cutout,
                                 const glm::mat4* instances, size_t count) = 0;
  virtual void EndShadowPass() = 0;

  // The camera's view: viewport in pixels (x, y from the bottom-left, w, h).
  virtual void BeginMainPass(const FrameConstants& frame, glm::ivec4 viewport, bool clear_color,
                             glm::vec4 color, bool clear_depth) = 0;
  virtual void DrawSky() = 0;
  virtual void DrawMesh(const Mesh& mesh, int submesh, const Texture* texture,
                        const DrawState& state, const glm::mat4* instances, size_t count) = 0;
  // Triangles (three vertices each) in world space, unlit: particles, sprites.
  virtual void DrawTriangles(const QuadVertex* vertices, size_t vertex_count,
                             const Texture* texture, const DrawState& state) = 0;

  // Screen-space drawing after the scene (the UI): pixels, origin bottom-left.
  // `clip` (x, y, w, h) limits drawing; w <= 0 means no clip.
  virtual void BeginOverlay(int width, int height) = 0;
  virtual void DrawOverlayTriangles(const QuadVertex* vertices, size_t vertex_count,
                                    const Texture* texture, glm::ivec4 clip) = 0;

  // The finished frame's pixels (before Present); false when there are none.
  virtual bool ReadPixels(Image& out) = 0;
  virtual void Present() = 0;
  // Waits until every draw issued so far is carried out (stage timing).
  virtual void Finish() {}
  // Hands the draws issued so far to the driver without waiting for them.
  virtual void Flush() {}
  // Taken from the next BeginFrame on.
  virtual void SetQuality(const DeviceQuality& /*quality*/) {}
};

} // namespace engine
