#pragma once
// The headless device: accepts every call and draws nothing.

#include "engine/render/render_device.h"

namespace engine {

class NullDevice : public RenderDevice {
public:
  std::string_view Name() const override { return "null"; }
  bool HasGpu() const override { return false; }
  void ReleaseMesh(uint64_t) override {}
  void ReleaseTexture(uint64_t) override {}
  void BeginFrame(int, int) override {}
  void BeginShadowPass(const glm::mat4&, int) override {}
  void DrawShadowCasters(const Mesh&, int, const ShadowCutout*, const glm::mat4*, size_t) override {
  }
  void EndShadowPass() override {}
  void BeginMainPass(const FrameConstants&, glm::ivec4, bool, glm::vec4, bool) override {}
  void DrawSky() override {}
  void DrawMesh(const Mesh&, int, const Texture*, const DrawState&, const glm::mat4*,
                size_t) override {}
  void DrawTriangles(const QuadVertex*, size_t, const Texture*, const DrawState&) override {}
  void BeginOverlay(int, int) override {}
  void DrawOverlayTriangles(const QuadVertex*, size_t, const Texture*, glm::ivec4) override {}
  // Leaves the image as the caller passed it, so the result has to be checked before the pixels
  // are used.
  bool ReadPixels(Image&) override { return false; }
  void Present() override {}
};

} // namespace engine
