#include "engine/ui/ui_draw_list.h"

namespace engine {

void UIDrawList::Clear() {
  vertices_.clear();
  batches_.clear();
}

void UIDrawList::AddQuad(const std::array<QuadVertex, 4>& c, const Texture* texture,
                         bool world_space, glm::ivec4 clip) {
  if (clip.z <= 0 || clip.w <= 0) clip = glm::ivec4(0);
  if (batches_.empty() || batches_.back().texture != texture ||
      batches_.back().world_space != world_space || batches_.back().clip != clip) {
    batches_.push_back(UIDrawBatch{texture, world_space, clip, vertices_.size(), 0});
  }
  for (int i : {0, 1, 2, 2, 3, 0}) vertices_.push_back(c[static_cast<size_t>(i)]);
  batches_.back().vertex_count += kVerticesPerQuad;
}

std::array<QuadVertex, 4> UIDrawList::Quad(size_t index) const {
  const QuadVertex* v = &vertices_[index * kVerticesPerQuad];
  return {v[0], v[1], v[2], v[4]};
}

const UIDrawBatch& UIDrawList::BatchOfQuad(size_t index) const {
  size_t vertex = index * kVerticesPerQuad;
  for (const UIDrawBatch& b : batches_)
    if (vertex >= b.first_vertex && vertex < b.first_vertex + b.vertex_count) return b;
  return batches_.back();
}

void UIDrawList::DrawWorld(RenderDevice& device) const {
  DrawState state;
  state.src_blend = 5;  // source alpha
  state.dst_blend = 10; // one minus source alpha
  state.depth_write = false;
  state.depth_test = true;
  state.lit = false;
  state.receive_shadows = false;
  state.double_sided = true;
  for (const UIDrawBatch& b : batches_)
    if (b.world_space)
      device.DrawTriangles(&vertices_[b.first_vertex], b.vertex_count, b.texture, state);
}

void UIDrawList::DrawOverlay(RenderDevice& device, int width, int height) const {
  device.BeginOverlay(width, height);
  for (const UIDrawBatch& b : batches_)
    if (!b.world_space)
      device.DrawOverlayTriangles(&vertices_[b.first_vertex], b.vertex_count, b.texture, b.clip);
}

} // namespace engine
