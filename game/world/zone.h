#pragma once
// A box-shaped region of the world: a trigger volume whose enter and leave
// events carry the player that crossed it (nullptr for anything else), used
// for region counts and random positions by spawners.

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace Furrowkin {

class PlayerCharacter;
class UniqueID;

class Zone : public engine::Component {
public:
  FK_REFLECT(Zone)
  FK_REFLECT_END

  // ---- events (the player is nullptr for a collider that is not a player) ----
  engine::Event<PlayerCharacter*> onEnter;
  engine::Event<PlayerCharacter*> onExit;

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // ---- the box ----
  // Strictly inside on all three axes (a point on the boundary is outside).
  bool IsInside(glm::vec3 pos) const;
  // Strictly inside on x and z.
  bool IsInsideXZ(glm::vec3 pos) const;
  // Each coordinate uniform between the box's minimum and maximum.
  glm::vec3 PickRandomPosition() const;
  const engine::Bounds& GetBounds() const { return bounds; }

  void OnEnter(PlayerCharacter* player);
  void OnExit(PlayerCharacter* player);

  // ---- look-ups ----
  // Nearest by position, strictly nearer than `range`.
  static Zone* GetNearest(glm::vec3 pos, float range);
  // The first zone with this identifier, or nullptr.
  static Zone* Get(const std::string& uid);
  static const std::vector<Zone*>& GetAll() { return zone_list.All(); }

  // ---- run-time state ----
  engine::Handle<engine::Collider> collide;
  engine::Bounds bounds; // the collider's world box when the zone was created
  engine::Handle<UniqueID> unique_id;

private:
  static inline engine::InstanceList<Zone> zone_list;
};

} // namespace Furrowkin
