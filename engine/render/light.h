#pragma once
// A light on a scene object. The renderer lights the scene with the first
// enabled directional light (the sun): it shines along its object's forward
// direction (+Z), so turning the object turns the sun and its shadows. Point
// lights (lamps, fires) light what lies within their range, without
// shadows; the few nearest the camera are used each frame.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec4.hpp>

namespace engine {

enum class LightType { Directional = 0, Point = 1 };
FK_ENUM(LightType, Directional, Point)

class Light : public Component {
public:
  LightType type = LightType::Directional;
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  // 0: no shadows; 1: shadowed ground gets only the ambient light.
  float shadow_strength = 1.0f;
  bool shadows = true;
  float range = 10.0f; // point lights: metres to where the light ends

  FK_REFLECT(Light)
  FK_FIELD(type)
  FK_FIELD(color)
  FK_FIELD(intensity)
  FK_FIELD(shadow_strength)
  FK_FIELD(shadows)
  FK_FIELD(range)
  FK_REFLECT_END

  void Awake() override;
  void OnDestroy() override;

  // Every live light, in order of creation.
  static const std::vector<Light*>& GetAll() { return list_.All(); }
  // The first enabled directional light on an active object, or nullptr.
  static Light* Sun();

private:
  static inline InstanceList<Light> list_;
};

} // namespace engine
