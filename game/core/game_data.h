#pragma once
// The game's global numbers: the clock, day and night lighting and distance
// culling. One data asset per game ("settings/game_data"), set on the scene's
// TheData and shared read-only.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace Furrowkin {

class GameData : public engine::Asset {
public:
  // ---- clock ----
  float game_time_mult = 24.0f; // game hours per real hour; 0 stops the clock (tests)
  float start_day_time = 6.0f;  // hour at which a day begins; waking sets the clock to it
  float end_day_time = 20.0f;   // from this hour it is night until start_day_time
  float auto_sleep_time = 2.0f; // automatic bedtime; off within half an hour of start_day_time

  // ---- lighting ----
  float day_light_dir_intensity = 1.0f;
  float day_light_ambient_intensity = 1.0f;
  float night_light_dir_intensity = 0.2f;
  float night_light_ambient_intensity = 0.5f;
  float light_update_speed = 0.2f; // intensity units per second toward the target
  bool rotate_shadows = true;      // turn the sun with the hour

  // ---- distance culling ----
  float optim_refresh_rate = 0.5f;         // seconds between two culling passes
  float optim_distance_multiplier = 1.0f;  // of every selectable's active range
  float optim_facing_offset = 10.0f;       // distance ahead of the camera target
  bool optim_turn_off_gameobjects = false; // deactivate whole objects, not components

  // The settings of the scene's registry; the defaults above when the scene
  // has none, so callers never need to check.
  static const GameData& Get();

  FK_REFLECT(GameData)
  FK_FIELD(game_time_mult, engine::FieldOptions::Range(0, 3600))
  FK_FIELD(start_day_time, engine::FieldOptions::Range(0, 24))
  FK_FIELD(end_day_time, engine::FieldOptions::Range(0, 24))
  FK_FIELD(auto_sleep_time, engine::FieldOptions::Range(0, 24))
  FK_FIELD(day_light_dir_intensity)
  FK_FIELD(day_light_ambient_intensity)
  FK_FIELD(night_light_dir_intensity)
  FK_FIELD(night_light_ambient_intensity)
  FK_FIELD(light_update_speed)
  FK_FIELD(rotate_shadows)
  FK_FIELD(optim_refresh_rate)
  FK_FIELD(optim_distance_multiplier)
  FK_FIELD(optim_facing_offset)
  FK_FIELD(optim_turn_off_gameobjects)
  FK_REFLECT_END
};

} // namespace Furrowkin
