#pragma once
// What the UI draws in one frame, for the renderer to draw after the scene.
//
// Every quad is two triangles of the render device's QuadVertex (position,
// UV, colour; group opacity already multiplied in), grouped into batches
// that share a texture, a space and a clip box, in draw order: world-space
// canvases first, then screen-space canvases, then the immediate-mode
// boxes. A batch's texture is a render Texture (a picture, or the glyph
// atlas, white with coverage in alpha) or nullptr for plain colour; the
// device uploads a texture again whenever its version changes.
//
// Screen-space batches are in pixels with the origin at the bottom-left.
// World-space batches are in world units with the camera they are seen
// through; Paint projects them to pixels with it (drawn over the scene, not
// hidden by it). Paint is what the UI system's render overlay calls.

#include "engine/core/handle.h"
#include "engine/render/render_device.h"
#include "engine/render/render_overlay.h"

#include <array>
#include <cstddef>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Texture;

struct UIDrawBatch {
  const Texture* texture = nullptr; // nullptr: plain colour
  bool world_space = false;
  Handle<Camera> camera; // world space: the camera it is seen through
  glm::ivec4 clip{0};    // x, y, width, height in screen pixels; width 0: none
  size_t first_vertex = 0;
  size_t vertex_count = 0;
};

class UIDrawList {
public:
  static constexpr size_t kVerticesPerQuad = 6;

  void Clear();
  // Corners bottom-left, top-left, top-right, bottom-right (or any convex
  // order of the same turn); drawn as (0, 1, 2) and (2, 3, 0). `camera` is
  // for world-space quads (nullptr for screen-space ones).
  void AddQuad(const std::array<QuadVertex, 4>& corners, const Texture* texture, glm::ivec4 clip,
               const Camera* camera = nullptr);

  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  const std::vector<UIDrawBatch>& batches() const { return batches_; }
  size_t QuadCount() const { return vertices_.size() / kVerticesPerQuad; }
  // The four corners of quad `index`, as given to AddQuad.
  std::array<QuadVertex, 4> Quad(size_t index) const;
  // The batch quad `index` belongs to.
  const UIDrawBatch& BatchOfQuad(size_t index) const;

  // Draws every batch in order: one painter call per batch.
  void Paint(OverlayPainter& painter) const;
  // Keeps a picture's texture alive until the list is cleared, for the
  // pictures of objects destroyed between building and painting.
  void KeepAlive(std::shared_ptr<const void> owner) { keep_alive_.push_back(std::move(owner)); }

private:
  std::vector<QuadVertex> vertices_;
  std::vector<UIDrawBatch> batches_;
  std::vector<std::shared_ptr<const void>> keep_alive_;
  mutable std::vector<QuadVertex> projected_; // scratch for world-space batches
};

} // namespace engine
