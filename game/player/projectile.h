#pragma once
// A shot in flight: an arrow from the player's bow, a tower's bolt, a
// creature's spit. It flies along `dir`, thrown a little higher the farther
// it was aimed, falls slowly, and damages the first destructible object
// (one that can be hit at range) or player it meets, then goes. Whatever
// else it meets it passes through. It never hits the object that shot it.
//
// Each frame it sweeps the segment it flies along with a ray, so a fast shot
// cannot skip through a thin target between two frames.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Collider;
class GameObject;
class Template;
} // namespace engine

namespace Furrowkin {

class Destructible;
class PlayerCharacter;

class Projectile : public engine::Component {
public:
  // ---- settings ----
  float speed = 10.0f;        // units per second
  float duration = 10.0f;     // seconds before it vanishes
  float gravity = 0.2f;       // downward change of direction per second
  float initial_curve = 0.2f; // how much higher a far aim is thrown
  std::string shoot_sound;    // played on the "projectile" channel when it starts

  FK_REFLECT(Projectile)
  FK_FIELD(speed)
  FK_FIELD(duration)
  FK_FIELD(gravity)
  FK_FIELD(initial_curve)
  FK_FIELD(shoot_sound)
  FK_REFLECT_END

  // ---- set by the shooter ----
  int damage = 0;
  glm::vec3 dir{0.0f, 0.0f, 1.0f}; // flight direction
  float distance = 10.0f;          // to the aim point
  engine::Handle<PlayerCharacter> player_shooter;
  engine::Handle<Destructible> shooter;

  // ---- lifecycle ----
  void Start() override;
  void Update() override;

  // A projectile from `prefab` at `start` flying along `dir` (normalised
  // here); nullptr without a prefab. The prefab gets a Projectile when it
  // has none.
  static Projectile* Shoot(const engine::Template* prefab, glm::vec3 start, glm::vec3 dir,
                           float distance, int damage, PlayerCharacter* player_shooter,
                           Destructible* shooter);

  // The projectile reached `collider`: true when it hit (it is then gone),
  // false when it flies on.
  bool OnHit(engine::Collider* collider);
  bool IsDone() const { return done; }

  // ---- run-time state ----
  float timer = 0.0f;
  bool done = false;

private:
  bool IsShooterObject(const engine::GameObject& object) const;
};

} // namespace Furrowkin
