#pragma once
// The day's weather: one scene service that draws a weather once a game day
// from a weighted list, remembers it in the world-state record (so the farm
// and the forest of the same group share it and a reload keeps it), shows
// its effect at the camera and tells farming whether it rains.
//
// Saved custom values: "weather_" + group (the current weather's id) and
// "weather_day_" + group (the day of the last draw).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/core/weather_data.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class WeatherSystem : public engine::Component {
public:
  // Seconds between two looks at the clock.
  static constexpr float kSlowUpdatePeriod = 1.0f;

  // ---- settings ----
  // Used when nothing is saved or drawn; without it the system stays off.
  const WeatherData* default_weather = nullptr;
  std::vector<const WeatherData*> weathers; // candidates of the daily draw
  // Scenes of the same group share their weather; other groups keep theirs.
  std::string group;
  float weather_change_time = 6.0f; // hour of the day from which the day's draw happens

  // ---- state ----
  const WeatherData* current_weather = nullptr;
  engine::Handle<engine::GameObject> current_weather_fx; // the live effect object
  float update_timer = 0.0f;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static WeatherSystem* Get();

  // ---- weather ----
  // The first candidate with that id, or none.
  const WeatherData* GetWeather(const std::string& id) const;
  // Makes `weather` current, remembers it and replaces the effect object;
  // nothing for none or the weather already current.
  void ChangeWeather(const WeatherData* weather);
  // A weighted draw among the candidates (default_weather when the draw
  // lands on none of them); nothing without candidates.
  void ChangeWeatherRandom();

  float GetLightMult() const;
  WeatherEffect GetWeatherEffect() const;
  bool HasWeatherEffect(WeatherEffect effect) const;

  // ---- record keys ----
  std::string WeatherKey() const { return "weather_" + group; }
  std::string WeatherDayKey() const { return "weather_day_" + group; }

  // Whether the scene's weather shows the effect of this id (its name);
  // false without a weather system (TheGame::IsWeather).
  static bool HasWeatherEffect(const std::string& effect_id);

  FK_REFLECT(WeatherSystem)
  FK_FIELD(default_weather)
  FK_FIELD(weathers)
  FK_FIELD(group)
  FK_FIELD(weather_change_time)
  FK_REFLECT_END

private:
  // Once a game day, at or after the change hour.
  void SlowUpdate();
  // The saved weather, looked up among the candidates and the default.
  const WeatherData* FindSaved(const std::string& id) const;
  void ReplaceEffect(const WeatherData& weather);

  static inline engine::Handle<WeatherSystem> instance_;
};

} // namespace Furrowkin
