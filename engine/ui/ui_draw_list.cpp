/*
 * Gathers quads as plain triangles in one vertex array and groups neighbours that share texture,
 * space, camera and clip into batches. A batch is a range of that array, so quads are only
 * appended and everything is cleared together. Painting passes screen-space ranges straight on and
 * projects world-space ones through a scratch buffer first.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/render/camera.h"

namespace engine {

void UIDrawList::Clear() {
  vertices_.clear();
  batches_.clear();
  keep_alive_.clear();
}

void UIDrawList::AddQuad(const std::array<QuadVertex, 4>& c, const Texture* texture,
                         glm::ivec4 clip, const Camera* camera) {
  // Width 0 means no clip, so every empty box becomes the same value and (5, 5, 0, 10) does not
  // split a batch from (0, 0, 0, 0).
  if (clip.z <= 0 || clip.w <= 0) clip = glm::ivec4(0);
  bool world = camera != nullptr;
  Handle<Camera> seen_by(const_cast<Camera*>(camera));
  // Only the last batch may grow: joining an earlier one would change the draw order.
  if (batches_.empty() || batches_.back().texture != texture ||
      batches_.back().world_space != world || !(batches_.back().camera == seen_by) ||
      batches_.back().clip != clip) {
    batches_.push_back(UIDrawBatch{texture, world, seen_by, clip, vertices_.size(), 0});
  }
  for (int i : {0, 1, 2, 2, 3, 0}) vertices_.push_back(c[static_cast<size_t>(i)]);
  batches_.back().vertex_count += kVerticesPerQuad;
}

std::array<QuadVertex, 4> UIDrawList::Quad(size_t index) const {
  const QuadVertex* v = &vertices_[index * kVerticesPerQuad];
  // Corners are stored as 0, 1, 2, 2, 3, 0, so corner 3 sits in slot 4. The index must be below
  // QuadCount().
  return {v[0], v[1], v[2], v[4]};
}

const UIDrawBatch& UIDrawList::BatchOfQuad(size_t index) const {
  size_t vertex = index * kVerticesPerQuad;
  for (const UIDrawBatch& b : batches_)
    if (vertex >= b.first_vertex && vertex < b.first_vertex + b.vertex_count) return b;
  return batches_.back();
}

void UIDrawList::Paint(OverlayPainter& painter) const {
  for (const UIDrawBatch& b : batches_) {
    if (!b.world_space) {
      painter.DrawTriangles(&vertices_[b.first_vertex], b.vertex_count, b.texture, b.clip);
      continue;
    }
    // The camera may have gone since the list was built.
    const Camera* camera = b.camera.Get();
    if (!camera) continue;
    // Triangles with a corner behind the camera are left out rather than
    // drawn inside out.
    projected_.clear();
    for (size_t t = 0; t < b.vertex_count; t += 3) {
      QuadVertex tri[3];
      bool visible = true;
      for (size_t k = 0; k < 3; ++k) {
        tri[k] = vertices_[b.first_vertex + t + k];
        glm::vec3 screen = camera->WorldToScreenPoint(tri[k].position);
        visible = visible && screen.z > camera->near_clip;
        tri[k].position = glm::vec3(screen.x, screen.y, 0.0f);
      }
      if (visible) projected_.insert(projected_.end(), tri, tri + 3);
    }
    if (!projected_.empty())
      painter.DrawTriangles(projected_.data(), projected_.size(), b.texture, glm::ivec4(0));
  }
}

} // namespace engine
