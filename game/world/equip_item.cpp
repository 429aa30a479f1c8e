/*
 * Keeps an equipped model on its attachment point by copying the point's position and rotation in
 * LateUpdate. Without left and right parts the model itself is scaled; otherwise each part follows
 * its own point and takes the scale instead.
 */
#include "game/world/equip_item.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/world/equip_attach.h"

namespace Furrowkin {

FK_COMPONENT(EquipItem)

namespace {

void Follow(engine::Transform& part, const EquipAttach& point, glm::vec3 start_scale) {
  const engine::Transform& at = point.transform();
  part.SetPositionAndRotation(at.Position(), at.Rotation());
  // Scaled from the stored start size, not the current one, so the factor does not build up from
  // frame to frame: 0.5 at scale 2 stays 1.0.
  part.SetLocalScale(point.scale * start_scale);
}

} // namespace

void EquipItem::Start() {
  start_scale = transform().LocalScale();
}

void EquipItem::LateUpdate() {
  const EquipAttach* point = target.Get();
  if (!point) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  const engine::Transform& at = point->transform();
  transform().SetPositionAndRotation(at.Position(), at.Rotation());

  engine::GameObject* left = child_left.Get();
  engine::GameObject* right = child_right.Get();
  if (!left && !right) {
    transform().SetLocalScale(point->scale * start_scale);
    return;
  }
  // Done after the root has moved, since moving a parent would carry its parts off their points.
  if (const EquipAttach* right_point = target_right.Get(); right && right_point)
    Follow(right->transform(), *right_point, start_scale);
  if (const EquipAttach* left_point = target_left.Get(); left && left_point)
    Follow(left->transform(), *left_point, start_scale);
}

PlayerCharacter* EquipItem::GetCharacter() const {
  const EquipAttach* point = target.Get();
  return point ? point->GetCharacter() : nullptr;
}

} // namespace Furrowkin
