#include "game/crops/soil.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/crops/plant.h"
#include "game/crops/sprinkler.h"

namespace Furrowkin {

FK_COMPONENT(Soil)

namespace {

constexpr float kSlowUpdatePeriod = 0.5f;
constexpr float kWaterPlantRange = 1.0f;
const std::string kWaterTag = "water";

} // namespace

// ---- lifecycle ----

void Soil::Awake() {
  soil_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  if (engine::MeshRenderer* renderer = mesh.Get()) original_mat = renderer->SharedMaterial();
  // Tiles made together do not all look around in the same frame.
  update_timer = engine::Random::Range(0.0f, kSlowUpdatePeriod);
}

void Soil::OnDestroy() {
  soil_list.Remove(this);
}

// The shown state follows the record even while the game is paused, so a
// load or a watering shows at once.
void Soil::Update() {
  bool is_watered = IsWatered();
  if (is_watered != watered) ShowState(is_watered);
  watered = is_watered;

  update_timer += engine::Time::DeltaTime();
  if (update_timer > kSlowUpdatePeriod) {
    update_timer = 0.0f;
    SlowUpdate();
  }
}

void Soil::SlowUpdate() {
  if (IsWatered()) return;
  if (const TheGame* game = TheGame::Get(); game && game->IsWeather("Rain")) Water();
  if (Sprinkler::GetNearestInRange(transform().Position())) Water();
}

void Soil::ShowState(bool is_watered) {
  engine::MeshRenderer* renderer = mesh.Get();
  if (!renderer || !watered_mat) return;
  renderer->SetSharedMaterial(is_watered ? watered_mat : original_mat);
}

// ---- water ----

void Soil::Water() {
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kWaterTag, 1);
}

void Soil::RemoveWater() {
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kWaterTag, 0);
}

bool Soil::IsWatered() const {
  UniqueID* uid = unique_id.Get();
  return uid && uid->GetCustomInt(kWaterTag) > 0;
}

void Soil::WaterPlant() {
  if (Plant* plant = Plant::GetNearest(transform().Position(), kWaterPlantRange)) plant->Water();
}

std::string Soil::GetSubUID(const std::string& tag) const {
  UniqueID* uid = unique_id.Get();
  return uid ? uid->GetSubUID(tag) : std::string();
}

// ---- look-ups ----

Soil* Soil::GetNearest(glm::vec3 pos, float range) {
  return soil_list.GetNearest(pos, range);
}

} // namespace Furrowkin
