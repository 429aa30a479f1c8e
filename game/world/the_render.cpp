#include "game/world/the_render.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/core/camera_focus.h"
#include "game/core/game_data.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/core/weather_system.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

namespace Furrowkin {

FK_COMPONENT(TheRender)

namespace {
constexpr glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);
constexpr float kDegreesPerHour = 360.0f / 24.0f;
constexpr float kMidnightTurn = 180.0f;
} // namespace

// ---- lifecycle ----

// The scene opens at the hour's light at once (the weather fades in after).
void TheRender::Start() {
  const GameData& data = GameData::Get();
  const bool night = IsNight();
  engine::Light* light = GetDirectionalLight();
  dir_light = engine::Handle<engine::Light>(light);
  engine::RenderSettings::ambient_intensity =
      night ? data.night_light_ambient_intensity : data.day_light_ambient_intensity;
  if (!light) return;
  start_rot = light->transform().Rotation();
  light->intensity = night ? data.night_light_dir_intensity : data.day_light_dir_intensity;
  light->shadow_strength = night ? 0.0f : 1.0f;
  if (std::optional<float> hour = Hour(); hour && data.rotate_shadows)
    light->transform().SetRotation(SunRotation(start_rot, *hour));
}

void TheRender::Update() {
  const GameData& data = GameData::Get();
  const float delta = engine::Time::DeltaTime();
  const bool night = IsNight();
  const float mult = GetLightMult();

  const float ambient_target =
      mult * (night ? data.night_light_ambient_intensity : data.day_light_ambient_intensity);
  engine::RenderSettings::ambient_intensity =
      MoveToward(engine::RenderSettings::ambient_intensity, ambient_target, kAmbientSpeed * delta);

  if (engine::Light* light = dir_light.Get()) {
    const float sun_target =
        mult * (night ? data.night_light_dir_intensity : data.day_light_dir_intensity);
    light->intensity = MoveToward(light->intensity, sun_target, data.light_update_speed * delta);
    light->shadow_strength =
        MoveToward(light->shadow_strength, night ? 0.0f : 1.0f, kShadowSpeed * delta);
    if (std::optional<float> hour = Hour(); hour && data.rotate_shadows)
      light->transform().SetRotation(SunRotation(start_rot, *hour));
  }

  CullSelectablesSpread(delta);
}

// ---- look-ups ----

engine::Light* TheRender::GetDirectionalLight() const {
  return engine::Light::Sun();
}

float TheRender::GetLightMult() const {
  const WeatherSystem* weather = WeatherSystem::Get();
  return weather ? weather->GetLightMult() : 1.0f;
}

bool TheRender::IsNight() {
  const TheGame* game = TheGame::Get();
  return game && game->IsNight();
}

std::optional<float> TheRender::Hour() {
  const PlayerData* record = PlayerData::Get();
  if (!record) return std::nullopt;
  return record->day_time;
}

// ---- sums ----

glm::quat TheRender::SunRotation(glm::quat start_rot, float day_time) {
  const float degrees = day_time * kDegreesPerHour + kMidnightTurn;
  return glm::angleAxis(glm::radians(degrees), kWorldUp) * start_rot;
}

float TheRender::MoveToward(float current, float target, float max_step) {
  if (std::fabs(target - current) <= max_step) return target;
  return current + (target > current ? max_step : -max_step);
}

// ---- distance culling ----

void TheRender::Cull(Selectable& selectable, glm::vec3 centre) {
  const GameData& data = GameData::Get();
  const float range = data.optim_distance_multiplier * selectable.active_range;
  const bool active = glm::distance(selectable.GetPosition(), centre) < range;
  selectable.SetActive(active, data.optim_turn_off_gameobjects);
}

void TheRender::CullSelectables() {
  const GameData& data = GameData::Get();
  std::optional<glm::vec3> centre = CameraFocus::TargetPosOffsetFace(data.optim_facing_offset);
  if (!centre) return; // no camera: nothing to measure from, everything stays as it is
  // A switch may disable other behaviours; walk a copy of the list.
  const std::vector<Selectable*> selectables = Selectable::GetAll();
  for (Selectable* selectable : selectables) Cull(*selectable, *centre);
}

void TheRender::CullSelectablesSpread(float delta) {
  const GameData& data = GameData::Get();
  const size_t count = Selectable::GetAll().size();
  if (count == 0) return;
  // The share of the list due this frame; a period of zero is a whole pass
  // every frame.
  const float period = data.optim_refresh_rate;
  cull_owed_ = period > 0.0f ? cull_owed_ + static_cast<float>(count) * delta / period
                             : static_cast<float>(count);
  cull_owed_ = std::min(cull_owed_, static_cast<float>(count));
  const auto due = static_cast<size_t>(cull_owed_);
  if (due == 0) return;
  cull_owed_ -= static_cast<float>(due);

  std::optional<glm::vec3> centre = CameraFocus::TargetPosOffsetFace(data.optim_facing_offset);
  if (!centre) return; // no camera: nothing to measure from, everything stays as it is
  // A switch may disable other behaviours; take this frame's share first.
  const std::vector<Selectable*>& all = Selectable::GetAll();
  std::vector<Selectable*> share;
  share.reserve(due);
  for (size_t i = 0; i < due; ++i) share.push_back(all[(cull_cursor_ + i) % count]);
  cull_cursor_ = (cull_cursor_ + due) % count;
  for (Selectable* selectable : share) Cull(*selectable, *centre);
}

} // namespace Furrowkin
