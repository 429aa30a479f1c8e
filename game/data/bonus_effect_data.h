#pragma once
// A bonus granted by equipment or food: raises one BonusType by `value`,
// either generally or only for actions on objects of the `target` group.

#include "game/data/data_enums.h"
#include "game/data/group_data.h"

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class BonusEffectData : public engine::Asset {
public:
  std::string effect_id;
  BonusType type = BonusType::None;
  const GroupData* target = nullptr; // none: applies to everything
  float value = 0.0f;

  // The bonus that raises an attribute's value (Heat is raised by ColdResist).
  static BonusType GetAttributeBonusType(AttributeType type);
  // The bonus that raises an attribute's maximum; None for Heat and the spare slots.
  static BonusType GetAttributeMaxBonusType(AttributeType type);

  FK_REFLECT(BonusEffectData)
  FK_FIELD(effect_id)
  FK_FIELD(type)
  FK_FIELD(target)
  FK_FIELD(value)
  FK_REFLECT_END
};

} // namespace Furrowkin
