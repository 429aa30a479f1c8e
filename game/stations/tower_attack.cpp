#include "game/stations/tower_attack.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/the_game.h"
#include "game/player/projectile.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(TowerAttack)

namespace {
constexpr float kShootHeight = 2.0f;
constexpr float kShotDistance = 10.0f; // a tower's bolt flies nearly flat
} // namespace

void TowerAttack::Awake() {
  buildable = engine::Handle<Buildable>(gameObject().GetComponent<Buildable>());
  destruct = engine::Handle<Destructible>(gameObject().GetComponent<Destructible>());
}

void TowerAttack::Update() {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  if (const Buildable* build = buildable.Get(); build && build->IsBuilding()) return;
  timer += engine::Time::DeltaTime();
  if (timer > attack_cooldown) {
    timer = 0.0f;
    ShootNearestEnemy();
  }
}

void TowerAttack::ShootNearestEnemy() {
  Shoot(Destructible::GetNearestAttack(AttackTeam::Enemy, transform().Position(), attack_range));
}

void TowerAttack::Shoot(Destructible* target) {
  if (!target || !projectile_prefab) return;
  const glm::vec3 start = GetShootPos();
  Projectile::Shoot(projectile_prefab, start, target->GetCenter() - start, kShotDistance,
                    attack_damage, nullptr, destruct.Get());
}

glm::vec3 TowerAttack::GetShootPos() const {
  if (const engine::GameObject* root = shoot_root.Get()) return root->transform().Position();
  return transform().Position() + glm::vec3(0.0f, kShootHeight, 0.0f);
}

} // namespace Furrowkin
