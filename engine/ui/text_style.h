#pragma once
// How an immediate-mode label is drawn: font, size in screen pixels,
// alignment in its box, colour and wrapping.

#include "engine/ui/text_layout.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {

struct TextStyle {
  std::string font; // a Font name; "" for the default
  int font_size = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool wrap = true;
};

} // namespace engine
