#pragma once
// Text anchored at a point in the world, drawn facing the screen by the
// world-text back end the UI toolkit registers with the RenderSystem (see
// render_overlay.h). Without a back end it is counted but not drawn. With
// `localize` (signs) the player reads the translation of `text`; names and
// damage numbers turn it off. Lines longer than `max_width` pixels wrap, and
// the text is kept inside the screen while its anchor is on it.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

class WorldText : public Component {
public:
  std::string text;
  glm::vec4 color{1.0f};
  float size = 16.0f;          // pixels on screen
  glm::vec3 offset{0.0f};      // from the object's position, world space
  float max_distance = 100.0f; // hidden beyond this distance from the camera
  bool localize = true;        // show Tr(text) rather than text
  float max_width = 0.0f;      // pixels; longer lines wrap (0: only at line feeds)

  FK_REFLECT(WorldText)
  FK_FIELD(text)
  FK_FIELD(color)
  FK_FIELD(size)
  FK_FIELD(offset)
  FK_FIELD(max_distance)
  FK_FIELD(localize)
  FK_FIELD(max_width)
  FK_REFLECT_END

  void OnEnable() override { active_.Add(this); }
  void OnDisable() override { active_.Remove(this); }

  static const std::vector<WorldText*>& Active() { return active_.All(); }

private:
  static inline InstanceList<WorldText> active_;
};

} // namespace engine
