/*
 * Registers WeatherData with the engine's type registry as an asset.
 */
#include "game/core/weather_data.h"

#include "engine/content/template.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(WeatherData)

} // namespace Furrowkin
