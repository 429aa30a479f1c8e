/*
 * Translates an attribute into the bonus type that raises its value or its maximum, through two
 * separate switches that keep no state. An attribute missing from a switch gives None, so a new
 * one must be added to each switch where it applies.
 */
#include "game/data/bonus_effect_data.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(BonusEffectData)

BonusType BonusEffectData::GetAttributeBonusType(AttributeType type) {
  switch (type) {
  case AttributeType::Health:
    return BonusType::HealthUp;
  case AttributeType::Energy:
    return BonusType::EnergyUp;
  case AttributeType::Happiness:
    return BonusType::HappyUp;
  case AttributeType::Hunger:
    return BonusType::HungerUp;
  case AttributeType::Thirst:
    return BonusType::ThirstUp;
  case AttributeType::Heat:
    return BonusType::ColdResist;
  default:
    return BonusType::None;
  }
}

BonusType BonusEffectData::GetAttributeMaxBonusType(AttributeType type) {
  switch (type) {
  case AttributeType::Health:
    return BonusType::HealthMax;
  case AttributeType::Energy:
    return BonusType::EnergyMax;
  case AttributeType::Happiness:
    return BonusType::HappyMax;
  case AttributeType::Hunger:
    return BonusType::HungerMax;
  case AttributeType::Thirst:
    return BonusType::ThirstMax;
  // Heat ends here too: it has a value bonus above but no maximum bonus.
  default:
    return BonusType::None;
  }
}

} // namespace Furrowkin
