#pragma once
// The renderer: an EngineSystem that, once per frame after every update,
// draws what the enabled cameras see. The CPU side lives here: it culls
// renderers against each camera's view, batches opaque draws that share a
// mesh and a material into one instanced draw, sorts transparent ones back
// to front, fits the sun's shadow map to the view, runs the effects and
// overlays, and counts everything in FrameStats. The device underneath (GL
// or null) only carries the draws out, so headless runs count the same.
//
// Order of a frame, per camera by depth: shadow map -> clear -> opaque
// queues (<= 2500) -> sky (on the far plane, where nothing covers it) ->
// transparent queues, farthest first -> effects; then the scene is
// stretched over the window when drawn scaled -> world text and overlays
// (the UI) -> screenshot -> present.

#include "engine/core/world.h"
#include "engine/render/frame_stats.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/render_overlay.h"
#include "engine/render/window.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Material;
class Renderer;

class RenderSystem : public EngineSystem {
public:
  // A window with a GL device; nullptr (and a log line) when none can be made.
  static std::unique_ptr<RenderSystem> CreateWindowed(const WindowOptions& options = {});
  // The null device: no window, no pixels, the same decisions and counts.
  static std::unique_ptr<RenderSystem> CreateHeadless();

  RenderSystem(std::unique_ptr<RenderDevice> device, std::unique_ptr<Window> window);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The live renderer (the last one made), or nullptr.
  static RenderSystem* Get();

  // Drawing comes after every other system's Render hook that uses a lower order.
  int SystemOrder() const override { return 1000; }
  void Render() override;
  void WorldReset() override;

  // Draws one frame now (what Render does; benchmarks and tools call it).
  void RenderFrame();

  // ---- what it has ----
  RenderDevice& device() { return *device_; }
  Window* window() { return window_.get(); }
  bool HasGpu() const { return device_->HasGpu(); }
  // The last rendered frame's counts.
  const FrameStats& Stats() const { return stats_; }

  // ---- screenshots ----
  // Writes the next rendered frame to `path` as PNG (a log line on failure;
  // headless renderers have no pixels and say so).
  void RequestScreenshot(std::string path);
  // Keeps the next rendered frame's pixels in LastFrame().
  void CaptureNextFrame() { capture_next_ = true; }
  const Image& LastFrame() const { return last_frame_; }
  // Writes the last captured frame; false when there is none.
  bool SaveLastFrame(const std::string& path) const;

  // ---- overlays and world text ----
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);
  void SetWorldTextBackend(WorldTextBackend* backend) { world_text_ = backend; }

  // Up to this many instances go into one draw.
  static constexpr size_t kMaxInstancesPerDraw = 4096;
  // The shadow and opaque passes are each handed to the device in at most
  // this many pieces (see RenderSettings::flush_triangles).
  static constexpr size_t kMaxPieces = 4;

private:
  struct DrawItem;
  struct OverlayBatch;
  class Painter;
  // Ends the current stage of the frame (timed when profiling).
  void EndStage(FrameStats::Stage stage);
  void DrawCamera(Camera& camera, int width, int height);
  void CollectVisible(Camera& camera, const glm::mat4& view_projection);
  void ShadowPass(Camera& camera, FrameConstants& frame);
  void DrawOpaque();
  void DrawTransparent(const glm::vec3& eye);
  void DrawEffects(Camera& camera);
  void DrawWorldText(Camera& camera, OverlayPainter& painter);
  void IssueMesh(const Mesh& mesh, int submesh, const Material& material, bool receive_shadows,
                 const glm::mat4* instances, size_t count);

  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<Window> window_;
  FrameStats stats_;
  Image last_frame_;
  std::vector<std::string> screenshot_paths_;
  bool capture_next_ = false;
  std::vector<RenderOverlay*> overlays_;
  WorldTextBackend* world_text_ = nullptr;

  // Per-frame scratch, kept to avoid reallocating.
  std::vector<DrawItem> items_;
  std::vector<DrawItem> transparent_;
  std::vector<glm::mat4> matrices_;
  std::vector<QuadVertex> quads_;
  std::vector<OverlayBatch> overlay_batches_;
  std::chrono::steady_clock::time_point stage_start_;
};

} // namespace engine
