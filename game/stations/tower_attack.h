#pragma once
// A defence tower the player builds: every `attack_cooldown` seconds it
// shoots a projectile at the nearest enemy within `attack_range`. It rests
// while its placement ghost follows the pointer.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Template;
} // namespace engine

namespace Furrowkin {

class Buildable;
class Destructible;

class TowerAttack : public engine::Component {
public:
  // ---- settings ----
  int attack_damage = 10;
  float attack_range = 20.0f;
  float attack_cooldown = 2.0f;
  engine::Handle<engine::GameObject> shoot_root; // none: 2 units above the tower
  const engine::Template* projectile_prefab = nullptr;

  FK_REFLECT(TowerAttack)
  FK_FIELD(attack_damage)
  FK_FIELD(attack_range)
  FK_FIELD(attack_cooldown)
  FK_FIELD(shoot_root)
  FK_FIELD(projectile_prefab)
  FK_REFLECT_END

  void Awake() override;
  void Update() override;

  void ShootNearestEnemy();
  void Shoot(Destructible* target);
  glm::vec3 GetShootPos() const;

  // ---- run-time state ----
  engine::Handle<Buildable> buildable;
  engine::Handle<Destructible> destruct;
  float timer = 0.0f;
};

} // namespace Furrowkin
