#pragma once
// Opens a chest's lid while a storage panel shows that chest's storage (the
// panel is registered under the chest's identifier, the Selectable's unique
// id) and closes it again after: the lid, and its outline part if any, turn
// -90 degrees about their x axis, smoothly.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Selectable;

class ChestAnim : public engine::Component {
public:
  static constexpr float kSpeed = 10.0f;

  engine::Handle<engine::GameObject> chest_lid;
  engine::Handle<engine::GameObject> chest_lid_outline;

  FK_REFLECT(ChestAnim)
  FK_FIELD(chest_lid)
  FK_FIELD(chest_lid_outline)
  FK_REFLECT_END

  glm::quat start_rot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Handle<Selectable> select;

  void Start() override;
  void Update() override;

  bool IsOpen() const;
  // The lid's goal rotation.
  static glm::quat OpenRotation(glm::quat closed);
};

} // namespace Furrowkin
