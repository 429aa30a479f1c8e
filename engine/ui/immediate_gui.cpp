/*
 * Queues boxes and labels and later turns them into quads for the draw list. Label and Box append
 * to one shared queue, which AppendTo reads in call order but does not empty. Clear must follow
 * the drawing, or the same entries are drawn again.
 */
#include "engine/ui/immediate_gui.h"

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

#include <string>
#include <vector>

namespace engine {

namespace {

struct Pending {
  UIRect rect;
  std::string text; // empty: a box
  TextStyle style;
  glm::vec4 color{1.0f};
};

// A local static is built on first use, so the queue exists whenever it is asked for.
std::vector<Pending>& Queue() {
  static std::vector<Pending> queue;
  return queue;
}

} // namespace

void ImmediateGui::Label(const UIRect& rect, std::string_view text, const TextStyle& style) {
  // An empty text marks a box in the queue, so an empty label would otherwise be drawn as a filled
  // rectangle.
  if (text.empty()) return;
  Queue().push_back(Pending{rect, std::string(text), style, style.color});
}

void ImmediateGui::Box(const UIRect& rect, glm::vec4 color) {
  Queue().push_back(Pending{rect, std::string(), TextStyle{}, color});
}

size_t ImmediateGui::PendingCount() {
  return Queue().size();
}
void ImmediateGui::Clear() {
  Queue().clear();
}

void ImmediateGui::RaiseOnGui() {
  onGui.Invoke();
}

void ImmediateGui::AppendTo(UIDrawList& list) {
  UIMesh mesh;
  for (const Pending& p : Queue()) {
    // The mesh is reused; without this the quads of earlier entries would be added again.
    mesh.Clear();
    if (p.text.empty()) {
      mesh.AddRect(p.rect, UVRect{}, p.color, nullptr);
    } else {
      TextLayoutSettings s;
      s.pixel_size = p.style.font_size;
      s.box = p.rect.Size();
      s.wrap_width = p.style.wrap ? p.rect.width : 0.0f;
      s.alignment = p.style.alignment;
      TextLayout layout = TextLayout::Build(p.text, Font::Get(p.style.font), s);
      layout.AppendQuads(mesh, p.rect, 1.0f, p.color);
    }
    for (const UIQuad& q : mesh.quads()) {
      std::array<QuadVertex, 4> corners;
      for (size_t i = 0; i < 4; ++i)
        corners[i] =
            QuadVertex{glm::vec3(q.corners[i].position, 0.0f), q.corners[i].uv, q.corners[i].color};
      list.AddQuad(corners, q.texture, glm::ivec4(0));
    }
  }
}

} // namespace engine
