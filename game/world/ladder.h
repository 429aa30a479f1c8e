#pragma once
// A ladder the player climbs when using it. Which side the player climbs on
// is decided by the climbing mode from GetOffsetDir and IsSideBlocked: a side
// with a wall within a metre, found once at start, is never used.

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace Furrowkin {

class PlayerCharacter;
class Selectable;

class Ladder : public engine::Component {
public:
  // Where the blocking rays start above the ladder's foot, and how far they look.
  static constexpr float kProbeHeight = 0.5f;
  static constexpr float kProbeLength = 1.0f;

  // ---- settings ----
  glm::vec3 top_jump_offset{0.0f}; // the jump off the top, for the climbing mode

  FK_REFLECT(Ladder)
  FK_FIELD(top_jump_offset)
  FK_REFLECT_END

  // A player used a ladder: the climbing mode beside that player starts the
  // climb (a character without one stays at the foot of the ladder).
  static inline engine::Event<Ladder*, PlayerCharacter*> onAnyClimb;

  // ---- state ----
  engine::Handle<Selectable> select;
  engine::Handle<engine::Collider> collide; // the first collider in the object or its children
  bool front_blocked = false;
  bool back_blocked = false;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;

  // The use event: raises onAnyClimb for `player`.
  void ClimbLadder(PlayerCharacter* player);

  // The collider's world box (a point at the ladder without one).
  engine::Bounds GetBounds() const;
  // (pos - ladder) projected on the ladder's forward; zero for a degenerate forward.
  glm::vec3 GetOffsetDir(glm::vec3 pos) const;
  // The front when `dir` points forward, else the back.
  bool IsSideBlocked(glm::vec3 dir) const;
  bool IsFrontBlocked() const { return front_blocked; }
  bool IsBackBlocked() const { return back_blocked; }

private:
  bool IsBlocked(glm::vec3 dir) const;
};

} // namespace Furrowkin
