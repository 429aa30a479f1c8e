#pragma once
// Birds: they sit on the ground, take off when a threat comes near or when
// they have sat long enough, fly away high out of sight, and later fly back
// down to land near where they started. A bird's Character ignores gravity
// (`fall_speed` below 0.01) so that it can fly; its colliders are off while
// it is in the air, so that nothing hits or clicks it there.
//
// `sit_model` and `fly_model` are the bird on the ground and in the air, one
// shown at a time; they may be the same object, which then shows whenever
// either one would. Without either, the bird's own renderers are its one
// model.

#include "engine/core/component.h"
#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/creatures/slow_update.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace Furrowkin {

class Character;
class Destructible;
class Selectable;

enum class BirdState : int32_t {
  Sit = 0,
  Fly = 2,
  FlyDown = 4,
  Alerted = 5,
  Dead = 10,
};
FK_ENUM(BirdState, Sit, Fly, FlyDown, Alerted, Dead)

class Bird : public engine::Component {
public:
  // ---- settings ----
  float wander_radius = 10.0f;
  float fly_duration = 20.0f; // seconds in the air
  float sit_duration = 20.0f; // seconds on the ground before it takes off by itself
  float detect_range = 5.0f;
  float detect_angle = 360.0f;
  float detect_360_range = 1.0f;
  float reaction_time = 0.2f;
  engine::Handle<engine::GameObject> sit_model;
  engine::Handle<engine::GameObject> fly_model;

  FK_REFLECT(Bird)
  FK_FIELD(wander_radius)
  FK_FIELD(fly_duration)
  FK_FIELD(sit_duration)
  FK_FIELD(detect_range)
  FK_FIELD(detect_angle)
  FK_FIELD(detect_360_range)
  FK_FIELD(reaction_time)
  FK_FIELD(sit_model)
  FK_FIELD(fly_model)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- flight ----
  void FlyAway();
  void StopFly();
  void Land();
  void StopMoving();
  void DetectThreat();
  bool FindFlyPosition(glm::vec3 pos, float radius, glm::vec3& fly_pos) const;
  bool FindGroundPosition(glm::vec3 pos, float radius, glm::vec3& ground_pos) const;

  BirdState GetState() const { return state; }
  bool IsSitModelShown() const { return sit_shown_; }
  bool IsFlyModelShown() const { return fly_shown_; }

  // ---- run-time state ----
  engine::Handle<Character> character;
  engine::Handle<Destructible> destruct;
  std::vector<engine::Handle<engine::Collider>> colliders;
  BirdState state = BirdState::FlyDown;
  float state_timer = 0.0f;
  SlowUpdateTimer slow_update;
  glm::vec3 start_pos{0.0f};
  glm::vec3 target_pos{0.0f};

private:
  void ShowModels(bool sit, bool fly);
  void SetColliders(bool enabled);
  bool Reached() const;
  void OnDeath();
  bool InView(glm::vec3 pos, float distance) const;
  bool started_ = false;
  bool sit_shown_ = true;
  bool fly_shown_ = false;
};

} // namespace Furrowkin
