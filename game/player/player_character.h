#pragma once
// The component on the player's avatar: the hub of the player side.
//
// This is the start of the class: who the player is, how far it reaches and
// the class-wide look-ups that world objects use (selectables, doors, exits,
// zones and equipment find their player through it). Movement, the auto move,
// the busy state and sleeping grow here.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Furrowkin {

class PlayerCharacter : public engine::Component {
public:
  // ---- settings ----
  int player_id = 0;            // which player this is (0 or more)
  float interact_range = 0.0f;  // added to every object's use range
  float interact_offset = 0.0f; // distance ahead of the character of its interact centre

  FK_REFLECT(PlayerCharacter)
  FK_FIELD(player_id)
  FK_FIELD(interact_range)
  FK_FIELD(interact_offset)
  FK_REFLECT_END

  // ---- lifecycle ----
  void Awake() override;
  void OnDestroy() override;

  // ---- queries ----
  glm::vec3 GetPosition() const;
  // GetPosition() moved `interact_offset` along the character's forward.
  glm::vec3 GetInteractCenter() const;

  // ---- look-ups ----
  // The first live character with this id, or nullptr.
  static PlayerCharacter* Get(int player_id);
  // The character with the lowest id among those created so far (it is not
  // replaced when it goes; reads nullptr then).
  static PlayerCharacter* GetFirst();
  static const std::vector<PlayerCharacter*>& GetAll();
  // Strictly nearer than `range` and than every earlier character.
  static PlayerCharacter* GetNearest(glm::vec3 pos, float range);

private:
  static inline engine::InstanceList<PlayerCharacter> players_list;
  static inline engine::Handle<PlayerCharacter> player_first;
  static inline int player_first_id = 0;
};

} // namespace Furrowkin
