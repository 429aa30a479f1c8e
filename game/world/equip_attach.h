#pragma once
// A point on the player character's model where equipment is shown: a hand,
// the head, the back. The inventory attaches an equipped item's model to the
// point of its slot and side.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/data_enums.h"

namespace Furrowkin {

class Avatar;
class PlayerCharacter;

class EquipAttach : public engine::Component {
public:
  EquipSlot slot = EquipSlot::None;
  EquipSide side = EquipSide::Default;
  float scale = 1.0f; // of the models shown here

  FK_REFLECT(EquipAttach)
  FK_FIELD(slot)
  FK_FIELD(side)
  FK_FIELD(scale)
  FK_REFLECT_END

  engine::Handle<Avatar> avatar; // found among the parents

  void Awake() override;
  PlayerCharacter* GetCharacter() const;
};

} // namespace Furrowkin
