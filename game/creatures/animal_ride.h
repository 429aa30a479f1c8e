#pragma once
// An animal a player can ride. While ridden its own behaviour (livestock
// or wild) is switched off and it moves from the rider's movement input,
// turned by the camera's facing; the ride point is where the rider sits.
// When the ride ends it gets its own speed, avoidance and paths back and its
// behaviour resumes.
//
// The rider's id is kept in the record under the animal's "_rider" value,
// so that a game saved during a ride loads with the rider still seated and
// the animal's behaviour still off.

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/world/mount.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace Furrowkin {

class Character;
class PlayerCharacter;
class Selectable;

class AnimalRide : public Mount {
public:
  static constexpr const char* kRiderTag = "rider";

  // ---- settings ----
  float ride_speed = 5.0f;
  engine::Handle<engine::GameObject> ride_root; // none: the animal's own position
  bool use_navmesh = true;                      // the Character's value while ridden

  FK_REFLECT(AnimalRide)
  FK_FIELD(ride_speed)
  FK_FIELD(ride_root)
  FK_FIELD(use_navmesh)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Mount ----
  void SetRider(PlayerCharacter* player) override;
  void StopRide() override;
  void RemoveRider() override;
  void MoveTo(glm::vec3 pos) override;
  void DirectMoveTo(glm::vec3 pos) override;
  bool IsMoving() const override;
  bool IsDead() const override;
  glm::vec3 GetRideRoot() const override;
  glm::vec3 GetFacing() const override;
  PlayerCharacter* GetRider() const override { return rider.Get(); }

  void StopMove();
  glm::vec3 GetMove() const;
  Character* GetCharacter() const;
  // The direction the animal is sent this frame from the rider's input
  // (camera-turned, scaled by the ride speed). Exposed for tests.
  glm::vec3 RiderDirection() const;
  // Every mount and the nearest one: Mount::GetAll, Mount::GetNearest.

private:
  // Switches the animal's own behaviour components; only those it switched
  // off are switched back on.
  void SetBehaviourEnabled(bool enabled);
  void SaveRider(int player_id);

  engine::Handle<Character> character;
  engine::Handle<Selectable> select;
  engine::Handle<engine::Animator> animator;
  engine::Handle<PlayerCharacter> rider;
  std::vector<engine::Handle<engine::Component>> switched_off;
  float regular_speed = 0.0f;
  bool default_avoid = true;
  bool default_navmesh = false;
};

} // namespace Furrowkin
