#pragma once
// The base of an animal a player can ride. The avatar's riding mode sits
// below the creatures, so it reaches its mount through this base (a
// component look-up on the animal), and the animal's riding behaviour
// (AnimalRide) derives from it. Every mount is in one class-wide list.

#include "engine/core/component.h"
#include "engine/core/instance_list.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class PlayerCharacter;

class Mount : public engine::Component {
public:
  void Awake() override;
  void OnDestroy() override;

  // Takes `player` on: its own behaviour stops and it follows the rider's
  // input. Nothing when it already has one.
  virtual void SetRider(PlayerCharacter* player) = 0;
  // Lets the rider off: its own behaviour resumes.
  virtual void StopRide() = 0;
  // Asks the rider's riding mode to end the ride.
  virtual void RemoveRider() = 0;
  virtual void MoveTo(glm::vec3 pos) = 0;
  virtual void DirectMoveTo(glm::vec3 pos) = 0;
  virtual bool IsMoving() const = 0;
  virtual bool IsDead() const = 0;
  // Where the rider sits.
  virtual glm::vec3 GetRideRoot() const = 0;
  virtual glm::vec3 GetFacing() const = 0;
  virtual PlayerCharacter* GetRider() const = 0;

  // The nearest mount strictly closer than `range`.
  static Mount* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Mount*>& GetAll() { return mount_list.All(); }

private:
  static inline engine::InstanceList<Mount> mount_list;
};

} // namespace Furrowkin
