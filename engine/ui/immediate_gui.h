#pragma once
// Immediate-mode drawing on top of every canvas: boxes and labels asked
// for each frame, in screen pixels (origin bottom-left), gone the frame
// after. For debug readouts such as a frame-rate display, which redraws its
// text every frame and needs no objects:
//
//   ImmediateGui::onGui.AddListener(this, [this] {
//     ImmediateGui::Label(box, text, style);
//   });
//
// onGui is raised while the UI system builds the frame's draw list (after
// LateUpdate); Label and Box may also be called from any update of the frame.

#include "engine/core/event.h"
#include "engine/ui/text_style.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

class UIDrawList;

class ImmediateGui {
public:
  static inline Event<> onGui;

  static void Label(const UIRect& rect, std::string_view text, const TextStyle& style);
  static void Box(const UIRect& rect, glm::vec4 color);

  // ---- for the UI system ----
  // Raises onGui (once per frame, before the draw list is built).
  static void RaiseOnGui();
  // Appends everything asked for this frame to `list`.
  static void AppendTo(UIDrawList& list);
  static size_t PendingCount();
  // Forgets what was asked for (after drawing; world resets).
  static void Clear();
};

} // namespace engine
