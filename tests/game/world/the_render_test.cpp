#include "tests/game/core/sky_scene_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/world/selectable.h"
#include "game/world/the_render.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::GameObject;
using engine::RenderSettings;

class TheRenderTest : public SkySceneTest {
protected:
  // The field at `hour`, today's weather already drawn.
  void StartFieldAt(float hour) {
    PlayerData::Unload();
    PlayerData::NewGame("light");
    Record().new_day = false;
    Record().play_time = 1.0f;
    Record().day_time = hour;
    Record().SetCustomInt("weather_day_field", Record().day);
    StartScene("field");
  }
  static engine::Light& Sun() { return *engine::Light::Sun(); }
  // The rotation content gives as Euler degrees.
  static glm::quat Euler(glm::vec3 degrees) {
    GameObject* probe = GameObject::Create("Probe");
    probe->transform().SetEulerAngles(degrees);
    glm::quat rotation = probe->transform().Rotation();
    GameObject::DestroyImmediate(probe);
    return rotation;
  }
};

TEST_F(TheRenderTest, LightMovesTowardTheHoursLevelsDimmedByTheWeather) {
  struct Case {
    const char* what;
    float start_hour;
    float later_hour; // the clock is set to it after the scene started
    const char* weather;
    float light_update_speed;
    float seconds;
    float want_sun, want_ambient, want_shadow;
  };
  const Case cases[] = {
      {"noon, sunny: the day levels", 12, 12, "sunny", 0.2f, 1, 1.0f, 1.0f, 1.0f},
      {"night, sunny: the night levels", 22, 22, "sunny", 0.2f, 1, 0.2f, 0.5f, 0.0f},
      // Rain of light_mult 0.5: the sun fades at light_update_speed, the
      // ambient at 0.2 per second, until half their day levels.
      {"noon rain, one second", 12, 12, "rainy", 0.2f, 1, 0.8f, 0.8f, 1.0f},
      {"noon rain, faster sun", 12, 12, "rainy", 0.4f, 1, 0.6f, 0.8f, 1.0f},
      {"noon rain, at rest", 12, 12, "rainy", 0.2f, 4, 0.5f, 0.5f, 1.0f},
      {"nightfall, one second", 19, 21, "sunny", 0.2f, 1, 0.8f, 0.8f, 0.8f},
      {"nightfall, at rest", 19, 21, "sunny", 0.2f, 6, 0.2f, 0.5f, 0.0f},
      {"rainy night", 22, 22, "rainy", 0.2f, 2, 0.1f, 0.25f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().light_update_speed = c.light_update_speed;
    StartFieldAt(c.start_hour);
    Record().day_time = c.later_hour;
    Weather().ChangeWeather(WeatherAsset(c.weather));
    Seconds(c.seconds);
    EXPECT_NEAR(Sun().intensity, c.want_sun, 0.01f);
    EXPECT_NEAR(RenderSettings::ambient_intensity, c.want_ambient, 0.01f);
    EXPECT_NEAR(Sun().shadow_strength, c.want_shadow, 0.01f);
  }
}

TEST_F(TheRenderTest, TheSceneOpensAtTheHoursLightWithoutTheWeather) {
  PlayerData::NewGame("light");
  Record().play_time = 1.0f;
  Record().new_day = false;
  Record().day_time = 23.0f;
  Record().SetCustomString("weather_field", "rainy");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("field"));
  engine::World::Get().Frame(0.0f); // the start step only; no time to fade
  EXPECT_FLOAT_EQ(Sun().intensity, 0.2f);
  EXPECT_FLOAT_EQ(RenderSettings::ambient_intensity, 0.5f);
  EXPECT_FLOAT_EQ(Sun().shadow_strength, 0.0f);
}

TEST_F(TheRenderTest, TheSunTurnsAboutTheVerticalWithTheHour) {
  const glm::quat start = Euler({50.0f, -30.0f, 0.0f}); // the field's sun
  auto yaw = [](glm::quat rotation) {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
  };
  auto angle_between = [](float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  };
  struct Case {
    float hour;
    float want_turn; // degrees added to the start yaw
  };
  const Case cases[] = {{0, 180}, {6, 270}, {12, 0}, {18, 90}, {15.5f, 52.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    glm::quat turned = TheRender::SunRotation(start, c.hour);
    EXPECT_NEAR(angle_between(yaw(turned), yaw(start) + c.want_turn), 0.0f, 0.01f);
    // Only the heading changes: the sun keeps its height above the horizon.
    EXPECT_NEAR((turned * glm::vec3(0, 0, 1)).y, (start * glm::vec3(0, 0, 1)).y, 1e-5f);
  }

  StartFieldAt(12.0f);
  Frame();
  const glm::quat want = TheRender::SunRotation(start, Record().day_time);
  EXPECT_GT(std::fabs(glm::dot(Sun().transform().Rotation(), want)), 0.99999f);

  Settings().rotate_shadows = false;
  StartFieldAt(12.0f);
  Frames(3);
  EXPECT_GT(std::fabs(glm::dot(Sun().transform().Rotation(), start)), 0.99999f)
      << "without rotate_shadows the sun keeps the scene's rotation";
}

// ---- distance culling ----

class TheRenderCullingTest : public TheRenderTest {
protected:
  void SetUp() override {
    TheRenderTest::SetUp();
    StartFieldAt(12.0f);
    // The camera 10 m behind and above its follow point, looking north: the
    // pass measures from 10 m north of the follow point, (0, 0, 10).
    target_ = GameObject::Create("CameraTarget");
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0.0f, 10.0f, -10.0f});
    camera->transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    camera->AddComponent<engine::Camera>();
  }
  static Selectable* Place(const char* name, glm::vec3 position, float active_range = 5.0f) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    auto* selectable = object->AddComponent<Selectable>();
    selectable->active_range = active_range;
    return selectable;
  }
  GameObject* target_ = nullptr;
};

TEST_F(TheRenderCullingTest, FarSelectablesGoOffAndComeBackAsTheCameraNears) {
  Selectable* ahead = Place("Ahead", {0.0f, 0.0f, 13.0f});   // 3 m from the point
  Selectable* behind = Place("Behind", {0.0f, 0.0f, -2.0f}); // 12 m
  Selectable* wide = Place("Wide", {0.0f, 0.0f, -2.0f}, 20.0f);
  Selectable* kept = Place("Kept", {40.0f, 0.0f, 0.0f});
  kept->dont_optimize = true;

  Seconds(0.6f); // one pass
  EXPECT_TRUE(ahead->IsActive());
  EXPECT_FALSE(behind->IsActive());
  EXPECT_FALSE(behind->enabled());
  EXPECT_TRUE(behind->gameObject().ActiveSelf()) << "only its behaviours are switched off";
  EXPECT_TRUE(wide->IsActive()) << "its own range reaches";
  EXPECT_TRUE(kept->IsActive()) << "never switched off";
  EXPECT_EQ(Selectable::GetAllActive().size(), 3u);

  // The player walks south: what was behind is in range again, the rest goes.
  target_->transform().SetPosition({0.0f, 0.0f, -12.0f});
  Seconds(0.6f);
  EXPECT_FALSE(ahead->IsActive());
  EXPECT_TRUE(behind->IsActive());
  EXPECT_TRUE(kept->IsActive());

  // A larger multiplier keeps more on.
  Settings().optim_distance_multiplier = 4.0f;
  Seconds(0.6f);
  EXPECT_TRUE(ahead->IsActive());
}

// A field of crops is switched a share per frame, each once a period, not
// all in one frame.
TEST_F(TheRenderCullingTest, ThePassIsSpreadOverThePeriodsFrames) {
  std::vector<Selectable*> field;
  for (int i = 0; i < 120; ++i)
    field.push_back(Place("Crop", {static_cast<float>(i), 0.0f, 60.0f})); // all out of range
  auto still_on = [&] {
    return std::count_if(field.begin(), field.end(), [](Selectable* s) { return s->IsActive(); });
  };
  Frame(); // a sixtieth of the half-second period: about 4 of the 120
  EXPECT_GE(still_on(), 110);
  EXPECT_LT(still_on(), 120);
  Seconds(0.5f);
  EXPECT_EQ(still_on(), 0) << "every one looked at within the period";
}

TEST_F(TheRenderCullingTest, WholeObjectsWhenTheSettingsSaySo) {
  Settings().optim_turn_off_gameobjects = true;
  Selectable* far = Place("Far", {0.0f, 0.0f, 30.0f});
  Seconds(0.6f);
  EXPECT_FALSE(far->gameObject().ActiveSelf());
  EXPECT_FALSE(far->IsActive());

  target_->transform().SetPosition({0.0f, 0.0f, 20.0f});
  Seconds(0.6f);
  EXPECT_TRUE(far->gameObject().ActiveSelf()) << "switched-off objects are still visited";
  EXPECT_TRUE(far->IsActive());
}

TEST_F(TheRenderTest, MoveTowardLandsOnTheTargetWithinOneStep) {
  EXPECT_FLOAT_EQ(TheRender::MoveToward(1.0f, 0.5f, 0.2f), 0.8f);
  EXPECT_FLOAT_EQ(TheRender::MoveToward(0.1f, 0.5f, 0.2f), 0.3f);
  EXPECT_FLOAT_EQ(TheRender::MoveToward(0.45f, 0.5f, 0.2f), 0.5f);
  EXPECT_FLOAT_EQ(TheRender::MoveToward(0.5f, 0.5f, 0.0f), 0.5f);
}

} // namespace
} // namespace fk_test
