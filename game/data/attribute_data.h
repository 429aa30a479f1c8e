#pragma once
// One player attribute (health, energy, hunger ...): its start and maximum
// values, how it changes per game hour, and what running out of it costs.

#include "game/data/data_enums.h"

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class AttributeData : public engine::Asset {
public:
  AttributeType type = AttributeType::None;
  std::string title;
  float start_value = 100.0f; // value of a new player
  float max_value = 100.0f;
  float value_per_hour = -100.0f;   // change per game hour
  float deplete_hp_loss = -100.0f;  // health change per game hour while this is at 0
  float deplete_move_mult = 1.0f;   // move speed multiplier while this is at 0
  float deplete_attack_mult = 1.0f; // attack multiplier while this is at 0

  FK_REFLECT(AttributeData)
  FK_FIELD(type, engine::FieldOptions::kRequired)
  FK_FIELD(title)
  FK_FIELD(start_value)
  FK_FIELD(max_value)
  FK_FIELD(value_per_hour)
  FK_FIELD(deplete_hp_loss)
  FK_FIELD(deplete_move_mult)
  FK_FIELD(deplete_attack_mult)
  FK_REFLECT_END
};

} // namespace Furrowkin
