#pragma once
// Scenery that fades out while it stands between the camera and the player:
// closer than `distance` to the camera's follow point and on the camera's
// side of it. Every coloured material slot of every renderer below gets an
// opaque copy and a faded copy (alpha times `opacity`, drawn blended), and
// the slots switch between them every `refresh_rate` seconds. An object
// whose Selectable is switched off (too far away) is left alone.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Furrowkin {

class Selectable;

class TransparentBehindFX : public engine::Component {
public:
  float opacity = 0.5f;
  float distance = 5.0f;
  float refresh_rate = 0.25f;

  FK_REFLECT(TransparentBehindFX)
  FK_FIELD(opacity)
  FK_FIELD(distance)
  FK_FIELD(refresh_rate)
  FK_REFLECT_END

  engine::Handle<Selectable> select;
  std::vector<engine::Handle<engine::Renderer>> renders;
  float timer = 0.0f;
  // One entry per material slot of every renderer, in order; empty entries
  // for slots without a colour.
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> materials_transparent;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsTransparent() const { return transparent_; }
  // Whether an object at `pos` hides a follow point at `target` from a
  // camera looking along `front`.
  static bool IsBetween(glm::vec3 pos, glm::vec3 target, glm::vec3 front, float distance);
  static const std::vector<TransparentBehindFX*>& GetAll() { return see_list.All(); }

private:
  void Apply(bool transparent);
  bool transparent_ = false;
  std::vector<size_t> offsets_; // each renderer's first entry in the lists
  static inline engine::InstanceList<TransparentBehindFX> see_list;
};

} // namespace Furrowkin
