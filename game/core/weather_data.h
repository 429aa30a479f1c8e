#pragma once
// One kind of weather the day can have ("weathers/rainy"): how often the
// daily draw picks it, what it does to the world (rain waters the fields),
// the effect shown while it lasts and how much it dims the light.

#include "engine/core/asset.h"
#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Template;
}

namespace Furrowkin {

// What a weather does besides dimming the light. Saved numbers: keep them.
enum class WeatherEffect { None = 0, Rain = 10 };
FK_ENUM(WeatherEffect, None, Rain)

class WeatherData : public engine::Asset {
public:
  std::string id;
  float probability = 1.0f; // relative weight in the daily draw
  WeatherEffect effect = WeatherEffect::None;
  const engine::Template* weather_fx = nullptr; // shown at the camera while it lasts, or none
  float light_mult = 1.0f;                      // multiplier of every light intensity

  FK_REFLECT(WeatherData)
  FK_FIELD(id)
  FK_FIELD(probability)
  FK_FIELD(effect)
  FK_FIELD(weather_fx)
  FK_FIELD(light_mult)
  FK_REFLECT_END
};

} // namespace Furrowkin
