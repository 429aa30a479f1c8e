#include "game/core/weather_system.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/camera_focus.h"
#include "game/core/player_data.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Furrowkin {

FK_COMPONENT(WeatherSystem)

namespace {

// A negative weight in the content counts as none rather than eating into
// its neighbours' share.
float WeightOf(const WeatherData* weather) {
  return weather ? std::max(weather->probability, 0.0f) : 0.0f;
}

} // namespace

bool WeatherSystem::HasWeatherEffect(const std::string& effect_id) {
  WeatherSystem* weather = WeatherSystem::Get();
  if (!weather) return false;
  std::optional<int64_t> effect =
      FkEnumTable(static_cast<WeatherEffect*>(nullptr)).ValueOf(effect_id);
  return effect && weather->HasWeatherEffect(static_cast<WeatherEffect>(*effect));
}

// ---- lifecycle ----

void WeatherSystem::Awake() {
  // The last system to wake becomes the instance.
  instance_ = engine::Handle<WeatherSystem>(this);
  current_weather = nullptr;
  if (!default_weather) {
    engine::LogWarning("WeatherSystem on \"" + gameObject().name() +
                       "\" has no default_weather: the weather stays off");
    SetEnabled(false); // for good: no start step, no daily draw
  }
}

void WeatherSystem::Start() {
  // With nothing saved, the default also passes through ChangeWeather and is saved, so the next
  // scene of the group restores it.
  const PlayerData* record = PlayerData::Get();
  if (record && record->HasCustomString(WeatherKey()))
    ChangeWeather(FindSaved(record->GetCustomString(WeatherKey())));
  else
    ChangeWeather(default_weather);
}

void WeatherSystem::Update() {
  update_timer += engine::Time::DeltaTime();
  if (update_timer > kSlowUpdatePeriod) {
    // Dropping the overshoot only shifts the next look slightly; the draw depends on the game
    // clock, not on how many looks were made.
    update_timer = 0.0f;
    SlowUpdate();
  }
}

void WeatherSystem::SlowUpdate() {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  const int last_draw_day = record->GetCustomInt(WeatherDayKey()); // 0 when never drawn
  // With the last draw on day 3 and a change hour of 6, day 4 at 5.9 hours does nothing and at 6.0
  // draws and stores 4. Later looks that day, here or in another scene of the group, then fail the
  // first test. Several skipped days still give a single draw.
  if (last_draw_day < record->day && record->day_time >= weather_change_time) {
    ChangeWeatherRandom();
    record->SetCustomInt(WeatherDayKey(), record->day);
  }
}

void WeatherSystem::OnDestroy() {
  // A system that woke later may have taken the instance over; it must stay published when this
  // one goes.
  if (instance_.Get() == this) instance_.Reset();
  if (engine::GameObject* fx = current_weather_fx.Get()) engine::GameObject::Destroy(fx);
}

WeatherSystem* WeatherSystem::Get() {
  return instance_.Get();
}

// ---- weather ----

const WeatherData* WeatherSystem::GetWeather(const std::string& id) const {
  for (const WeatherData* weather : weathers)
    if (weather && weather->id == id) return weather;
  return nullptr;
}

// The default weather need not be among the candidates of the draw; a saved
// default must still come back on the next scene start.
const WeatherData* WeatherSystem::FindSaved(const std::string& id) const {
  if (const WeatherData* weather = GetWeather(id)) return weather;
  if (default_weather && default_weather->id == id) return default_weather;
  return nullptr; // gone from the content: no weather until the next draw
}

void WeatherSystem::ChangeWeather(const WeatherData* weather) {
  // Drawing the same weather again leaves its effect object running instead of restarting it.
  if (!weather || weather == current_weather) return;
  current_weather = weather;
  if (PlayerData* record = PlayerData::Get()) record->SetCustomString(WeatherKey(), weather->id);
  ReplaceEffect(*weather);
}

void WeatherSystem::ReplaceEffect(const WeatherData& weather) {
  // The old effect goes even when the new weather has none to show.
  if (engine::GameObject* old_fx = current_weather_fx.Get()) engine::GameObject::Destroy(old_fx);
  current_weather_fx.Reset();
  if (!weather.weather_fx) return;
  const glm::vec3 at = CameraFocus::TargetPos().value_or(glm::vec3(0.0f));
  engine::GameObject* fx = weather.weather_fx->Instantiate(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  current_weather_fx = engine::Handle<engine::GameObject>(fx);
}

void WeatherSystem::ChangeWeatherRandom() {
  if (weathers.empty()) return;
  float total = 0.0f;
  for (const WeatherData* weather : weathers) total += WeightOf(weather);
  // The draw walks the weights as adjoining intervals. With weights 1 and 3 the total is 4; r =
  // 2.5 is not below 1, drops to 1.5, and falls below 3, so the second is chosen. The strict test
  // keeps entries of weight 0 from being picked, and when all are 0 the default is used.
  float r = engine::Random::Range(0.0f, total);
  const WeatherData* chosen = nullptr;
  for (const WeatherData* weather : weathers) {
    const float weight = WeightOf(weather);
    if (r < weight) {
      chosen = weather;
      break;
    }
    r -= weight;
  }
  ChangeWeather(chosen ? chosen : default_weather);
}

float WeatherSystem::GetLightMult() const {
  return current_weather ? current_weather->light_mult : 1.0f;
}

WeatherEffect WeatherSystem::GetWeatherEffect() const {
  return current_weather ? current_weather->effect : WeatherEffect::None;
}

bool WeatherSystem::HasWeatherEffect(WeatherEffect effect) const {
  return current_weather && current_weather->effect == effect;
}

} // namespace Furrowkin
