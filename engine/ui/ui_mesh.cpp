/*
 * Stores a graphic's quads in the order they are added, which is kept for drawing. Rectangles list
 * positions and UVs in the same corner order, so uv.min lands at the bottom-left and the picture
 * stays upright.
 */
#include "engine/ui/ui_mesh.h"

namespace engine {

void UIMesh::AddQuad(const std::array<glm::vec2, 4>& positions, const std::array<glm::vec2, 4>& uvs,
                     glm::vec4 color, const Texture* texture) {
  UIQuad q;
  for (size_t i = 0; i < 4; ++i) q.corners[i] = UIMeshVertex{positions[i], uvs[i], color};
  q.texture = texture;
  quads_.push_back(q);
}

void UIMesh::AddRect(const UIRect& r, const UVRect& uv, glm::vec4 color, const Texture* texture) {
  AddQuad({glm::vec2(r.x, r.y), glm::vec2(r.x, r.y + r.height),
           glm::vec2(r.x + r.width, r.y + r.height), glm::vec2(r.x + r.width, r.y)},
          {uv.min, glm::vec2(uv.min.x, uv.max.y), uv.max, glm::vec2(uv.max.x, uv.min.y)}, color,
          texture);
}

} // namespace engine
