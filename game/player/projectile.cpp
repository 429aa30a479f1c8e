#include "game/player/projectile.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"
#include "game/player/player_character_combat.h"
#include "game/world/destructible.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Projectile)

namespace {

constexpr const char* kChannel = "projectile";
constexpr float kShootVolume = 0.8f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::vec3 SafeNormalize(glm::vec3 v) {
  float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

bool IsPaused() {
  TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

} // namespace

Projectile* Projectile::Shoot(const engine::Template* prefab, glm::vec3 start, glm::vec3 dir,
                              float distance, int damage, PlayerCharacter* player_shooter,
                              Destructible* shooter) {
  if (!prefab) return nullptr;
  dir = SafeNormalize(dir);
  engine::GameObject* object = prefab->Instantiate(start, engine::mathf::LookRotation(dir, kUp));
  if (!object) return nullptr;
  Projectile* projectile = object->GetComponent<Projectile>();
  if (!projectile) projectile = object->AddComponent<Projectile>();
  projectile->dir = dir;
  projectile->distance = distance;
  projectile->damage = damage;
  projectile->player_shooter = engine::Handle<PlayerCharacter>(player_shooter);
  projectile->shooter = engine::Handle<Destructible>(shooter);
  return projectile;
}

void Projectile::Start() {
  if (!shoot_sound.empty())
    if (TheAudio* audio = TheAudio::Get())
      audio->PlaySFX(kChannel, shoot_sound, kShootVolume, true);
  // A farther aim is thrown higher, so that the fall brings it onto the aim.
  dir += kUp * initial_curve * distance / 100.0f;
}

void Projectile::Update() {
  if (done || IsPaused()) return;
  const float dt = engine::Time::DeltaTime();
  const glm::vec3 from = transform().Position();
  const glm::vec3 step = dir * speed * dt;
  const float length = glm::length(step);

  // The first collider along this frame's flight decides.
  if (length > 0.00001f) {
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(from, step / length, length);
    std::sort(hits.begin(), hits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                return a.distance < b.distance;
              });
    for (const engine::RaycastHit& hit : hits) {
      if (!hit.collider) continue;
      if (OnHit(hit.collider)) return;
    }
  }

  transform().SetPosition(from + step);
  dir += -kUp * gravity * dt;
  if (glm::length(dir) > 0.00001f) transform().SetRotation(engine::mathf::LookRotation(dir, kUp));
  timer += dt;
  if (timer > duration) {
    done = true;
    engine::GameObject::Destroy(&gameObject());
  }
}

bool Projectile::IsShooterObject(const engine::GameObject& object) const {
  const engine::Transform& t = object.transform();
  if (&t == &transform() || t.IsChildOf(&transform())) return true;
  for (const engine::Component* owner :
       {static_cast<const engine::Component*>(player_shooter.Get()),
        static_cast<const engine::Component*>(shooter.Get())}) {
    if (!owner) continue;
    const engine::Transform& own = owner->transform();
    if (&t == &own || t.IsChildOf(&own)) return true;
  }
  return false;
}

bool Projectile::OnHit(engine::Collider* collider) {
  if (done || !collider) return false;
  engine::GameObject& object = collider->gameObject();
  // Its own shooter is never hit: a bow held at the body, a tower shooting
  // from its roof.
  if (IsShooterObject(object)) return false;

  if (Destructible* target = object.GetComponentInParent<Destructible>()) {
    if (target->attack_melee_only) return false;
    if (PlayerCharacter* player = player_shooter.Get())
      target->TakeDamage(player, damage);
    else if (Destructible* from = shooter.Get())
      target->TakeDamage(from, damage);
    else
      target->TakeDamage(damage);
  } else if (PlayerCharacterCombat* combat = object.GetComponentInParent<PlayerCharacterCombat>()) {
    PlayerCharacter* own = player_shooter.Get();
    if (own && combat->GetCharacter() == own) return false;
    combat->TakeDamage(damage);
  } else {
    return false;
  }
  done = true;
  engine::GameObject::Destroy(&gameObject());
  return true;
}

} // namespace Furrowkin
