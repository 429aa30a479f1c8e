#include "engine/ui/world_text_drawer.h"

#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WorldTextDrawer::Build(const std::vector<WorldTextItem>& items, std::vector<QuadVertex>& out,
                            glm::vec2 screen) {
  out.clear();
  const Font& font = Font::Get("");
  for (const WorldTextItem& item : items) {
    TextLayoutSettings s;
    s.pixel_size = static_cast<int>(std::lround(item.size));
    s.wrap_width = std::max(item.max_width, 0.0f);
    s.alignment = TextAnchor::UpperCenter;
    TextLayout first = TextLayout::Build(item.text, font, s);
    // Lines centre on the widest one.
    s.box = glm::vec2(first.Size().x, 0.0f);
    TextLayout layout = TextLayout::Build(item.text, font, s);
    glm::vec2 size = layout.Size();
    glm::vec2 origin = glm::round(item.screen_position - size * 0.5f);
    // A sign near the top of the view would lose its upper half; keep
    // the whole text on the screen.
    if (screen.x > 0.0f && screen.y > 0.0f) {
      origin.x = std::clamp(origin.x, 0.0f, std::max(0.0f, screen.x - size.x));
      origin.y = std::clamp(origin.y, 0.0f, std::max(0.0f, screen.y - size.y));
    }
    mesh_.Clear();
    layout.AppendQuads(mesh_, UIRect{origin.x, origin.y, size.x, size.y}, 1.0f, item.color);
    for (const UIQuad& q : mesh_.quads())
      for (int i : {0, 1, 2, 2, 3, 0}) {
        const UIMeshVertex& v = q.corners[static_cast<size_t>(i)];
        out.push_back(QuadVertex{glm::vec3(v.position, 0.0f), v.uv, v.color});
      }
  }
}

void WorldTextDrawer::DrawWorldTexts(const std::vector<WorldTextItem>& items,
                                     OverlayPainter& painter) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  uint64_t generation = atlas.generation();
  glm::vec2 screen(static_cast<float>(painter.Width()), static_cast<float>(painter.Height()));
  Build(items, vertices_, screen);
  // New glyphs may have moved the old ones: lay out once more on the new atlas.
  if (atlas.generation() != generation) Build(items, vertices_, screen);
  atlas.Commit();
  if (!vertices_.empty())
    painter.DrawTriangles(vertices_.data(), vertices_.size(), atlas.texture(), glm::ivec4(0));
}

} // namespace engine
