/*
 * Runs the weather system in small scenes and checks how a weather is drawn, remembered and shown.
 * A draw picks a candidate by weight and notes the day in the record, which prevents a second draw
 * that day. The current weather is stored per scene, so a scene start can restore it together with
 * its effect object. Tests that set a weather by hand first deal with the day's draw, since it
 * would otherwise replace their choice.
 */
#include "sky_scene_fixture.h"

#include "engine/core/random.h"

#include <map>
#include <string>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::GameObject;

class WeatherSystemTest : public SkySceneTest {};

// ---- the daily draw ----

TEST_F(WeatherSystemTest, TheDrawFollowsTheWeightsAndRepeatsWithTheSeed) {
  StartScene("field");
  auto draw = [](int count) {
    std::string sequence;
    std::map<std::string, int> counts;
    for (int i = 0; i < count; ++i) {
      Weather().ChangeWeatherRandom();
      const std::string& id = Weather().current_weather->id;
      counts[id] += 1;
      // The three weathers start with different letters, so the string of first letters tells the
      // exact order of the draws.
      sequence += id.front();
    }
    return std::make_pair(sequence, counts);
  };

  engine::Random::Seed(1234);
  auto [first, counts] = draw(4000);
  // Weights 1, 1, 2: the rain comes about half the time.
  EXPECT_NEAR(counts["rainy"] / 4000.0, 0.50, 0.03);
  // One part in four is 1 / (1 + 1 + 2) = 0.25. The tolerance of 0.03 is 120 of the 4000 draws,
  // about four standard deviations.
  EXPECT_NEAR(counts["sunny"] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(counts["cloudy"] / 4000.0, 0.25, 0.03);

  engine::Random::Seed(1234);
  EXPECT_EQ(draw(4000).first, first) << "the same seed draws the same weathers";
}

TEST_F(WeatherSystemTest, OneDrawADayFromTheChangeHour) {
  StartScene("field");
  Record().day = 2;
  Record().day_time = 1.0f; // before the change hour and the bedtime
  // Marks day 1 as the last day drawn, so the draw for day 2 is still due and only the hour holds
  // it back.
  Record().SetCustomInt(Weather().WeatherDayKey(), 1);
  Weather().ChangeWeather(WeatherAsset("cloudy")); // yesterday's weather

  Seconds(3.0f);
  EXPECT_EQ(Weather().current_weather, WeatherAsset("cloudy")) << "before the change hour";
  EXPECT_EQ(Record().GetCustomInt(Weather().WeatherDayKey()), 1);

  Record().day_time = 6.0f;
  // Gives the system time to notice the new hour. The test then looks at the noted day and not at
  // the weather, which is random and may well be cloudy again.
  Seconds(1.5f);
  EXPECT_EQ(Record().GetCustomInt(Weather().WeatherDayKey()), 2) << "drawn at the change hour";

  // Whatever came, a weather set later that day stays: no second draw.
  Weather().ChangeWeather(WeatherAsset("cloudy"));
  Record().day_time = 18.0f;
  Seconds(3.0f);
  EXPECT_EQ(Weather().current_weather, WeatherAsset("cloudy"));

  // The next day before the change hour keeps it, then draws again.
  Record().day = 3;
  Record().day_time = 1.0f;
  Seconds(2.0f);
  EXPECT_EQ(Weather().current_weather, WeatherAsset("cloudy"));
  Record().day_time = 7.0f;
  Seconds(1.5f);
  EXPECT_EQ(Record().GetCustomInt(Weather().WeatherDayKey()), 3);
}

// ---- what is remembered ----

TEST_F(WeatherSystemTest, AReloadedSaveBringsBackTheRainAndItsEffectWithoutANewDraw) {
  StartScene("field");
  SkipTodaysDraw();
  Weather().ChangeWeather(WeatherAsset("rainy"));
  // The key is the scene's name after a fixed prefix, so each scene remembers a weather of its
  // own.
  EXPECT_EQ(Record().GetCustomString("weather_field"), "rainy");
  ASSERT_TRUE(Game().Save("rainy_day"));

  // Without this the rain could come from the record still in memory instead of the save.
  PlayerData::Unload();
  StartScene("field"); // the controller reads the last save back
  ASSERT_EQ(Record().filename, "rainy_day");
  EXPECT_EQ(Weather().current_weather, WeatherAsset("rainy"));
  EXPECT_NE(GameObject::Find("RainFX"), nullptr) << "the rain shows again";
  // The question is asked with the name of the effect, not with the weather's id, which is
  // "rainy".
  EXPECT_TRUE(Game().IsWeather("Rain"));
  EXPECT_FALSE(Game().IsWeather("None"));
  Seconds(3.0f);
  EXPECT_EQ(Weather().current_weather, WeatherAsset("rainy")) << "no second draw that day";
}

TEST_F(WeatherSystemTest, TheSavedWeatherOnTheNextSceneStart) {
  struct Case {
    const char* what;
    const char* scene;
    const char* saved; // nullptr: nothing saved
    const char* want;  // nullptr: no weather
  };
  const Case cases[] = {
      {"nothing saved: the default", "field", nullptr, "sunny"},
      {"a candidate", "field", "cloudy", "cloudy"},
      {"a default outside the draw", "grove", "cloudy", "cloudy"},
      {"gone from the content: none until the next draw", "field", "snowy", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::Unload();
    PlayerData::NewGame("weather");
    // The saved weather has to be in place before StartScene, because the scene start is what
    // reads it. Removing the key first makes sure the case without a saved value really has none.
    Record().RemoveCustomString(std::string("weather_") + c.scene);
    if (c.saved) Record().SetCustomString(std::string("weather_") + c.scene, c.saved);
    StartScene(c.scene);
    if (c.want) {
      ASSERT_NE(Weather().current_weather, nullptr);
      EXPECT_EQ(Weather().current_weather->id, c.want);
    } else {
      EXPECT_EQ(Weather().current_weather, nullptr);
      // With no weather the answers are neutral: a light factor of 1 leaves the light unchanged.
      EXPECT_EQ(Weather().GetLightMult(), 1.0f);
      EXPECT_EQ(Weather().GetWeatherEffect(), WeatherEffect::None);
      EXPECT_FALSE(Game().IsWeather("Rain"));
    }
  }
}

// ---- the effect ----

TEST_F(WeatherSystemTest, TheRainEffectStartsAtTheCameraTargetAndEndsWithTheRain) {
  StartScene("field");
  SkipTodaysDraw();
  // The target must exist before the weather changes, as the effect takes its position when it
  // starts.
  GameObject::Create("CameraTarget")->transform().SetPosition({5.0f, 0.0f, 7.0f});

  Weather().ChangeWeather(WeatherAsset("rainy"));
  GameObject* rain = Weather().current_weather_fx.Get();
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->transform().Position(), glm::vec3(5.0f, 0.0f, 7.0f));
  // A quaternion and its negative are the same rotation, so w may be 1 or -1 here.
  EXPECT_FLOAT_EQ(std::abs(rain->transform().Rotation().w), 1.0f) << "no rotation";
  EXPECT_EQ(Weather().GetLightMult(), 0.5f);

  Weather().ChangeWeather(WeatherAsset("rainy")); // already current: nothing happens
  // The same pointer shows that the effect was not started a second time.
  EXPECT_EQ(Weather().current_weather_fx.Get(), rain);

  Weather().ChangeWeather(WeatherAsset("sunny"));
  Frame();
  EXPECT_EQ(GameObject::Find("RainFX"), nullptr);
  EXPECT_FALSE(Weather().current_weather_fx);
  EXPECT_FALSE(Game().IsWeather("Rain"));
}

TEST_F(WeatherSystemTest, WithoutADefaultWeatherTheSystemStaysOff) {
  StartScene("field");
  // The scene's own system has to go first, so that the bare one below is the only one.
  GameObject::Destroy(&Weather().gameObject());
  Frame();
  EXPECT_FALSE(Game().IsWeather("Rain")) << "no weather system";

  engine::LogCapture log;
  auto* weather = GameObject::Create("Bare Weather")->AddComponent<WeatherSystem>();
  EXPECT_FALSE(weather->enabled());
  EXPECT_TRUE(log.Contains("has no default_weather"));
  weather->ChangeWeatherRandom(); // no candidates: nothing
  Seconds(2.0f);
  EXPECT_EQ(weather->current_weather, nullptr);
  // Switching itself off does not unregister the system: Get still returns it, so callers must
  // cope with one that has no current weather.
  EXPECT_EQ(WeatherSystem::Get(), weather);
}

} // namespace
} // namespace fk_test
