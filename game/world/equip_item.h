#pragma once
// The model of an equipped item. It follows its attachment point after each
// frame's animation (and its left and right parts follow theirs, for a pair
// of gloves or a bow and its arrow) and goes when the point does. The attack
// animation names and timings are read by combat.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/item_data.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class EquipAttach;
class PlayerCharacter;

class EquipItem : public engine::Component {
public:
  // ---- settings ----
  const ItemData* data = nullptr;
  std::string attack_melee_anim = "Attack";
  std::string attack_ranged_anim = "Shoot";
  bool override_timing = false;
  float attack_windup = 0.7f;
  float attack_windout = 0.4f;
  engine::Handle<engine::GameObject> child_left;  // shown on the left hand
  engine::Handle<engine::GameObject> child_right; // shown on the right hand

  FK_REFLECT(EquipItem)
  FK_FIELD(data)
  FK_FIELD(attack_melee_anim)
  FK_FIELD(attack_ranged_anim)
  FK_FIELD(override_timing)
  FK_FIELD(attack_windup)
  FK_FIELD(attack_windout)
  FK_FIELD(child_left)
  FK_FIELD(child_right)
  FK_REFLECT_END

  // ---- set by the inventory when the item is equipped ----
  engine::Handle<EquipAttach> target;
  engine::Handle<EquipAttach> target_left;
  engine::Handle<EquipAttach> target_right;

  glm::vec3 start_scale{1.0f}; // the model's local scale on its first frame

  void Start() override;
  void LateUpdate() override;

  // The character of `target`, or nullptr.
  PlayerCharacter* GetCharacter() const;
};

} // namespace Furrowkin
