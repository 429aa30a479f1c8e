#include "game/crops/plant.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/crops/soil.h"
#include "game/crops/sprinkler.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

namespace Furrowkin {

FK_COMPONENT(Plant)

namespace {

constexpr float kSlowUpdatePeriod = 0.5f;
const std::string kGrowTimeTag = "grow_time";
const std::string kWaterTag = "water";
const std::string kFruitTag = "fruit";

int StageCount(const PlantData* data) {
  return data ? std::max(1, static_cast<int>(data->growth_stage_prefabs.size())) : 1;
}

FK_SCENE_RESTORER(
    Plants, "Plant",
    [](const std::string& uid, engine::Transform* parent) { Plant::Spawn(uid, parent); }, nullptr);

engine::GameObject* MakePlant(const CraftData* data, glm::vec3 pos, int stage) {
  Plant* plant = Plant::Create(dynamic_cast<const PlantData*>(data), pos, stage);
  return plant ? &plant->gameObject() : nullptr;
}

[[maybe_unused]] const bool kMaker =
    Craftable::RegisterMaker(CraftableKind::Plant, {"Plant", &MakePlant});

} // namespace

// ---- lifecycle ----

void Plant::Awake() {
  Craftable::Awake();
  plant_list.Add(this);
  engine::GameObject& object = gameObject();
  selectable = engine::Handle<Selectable>(object.GetComponent<Selectable>());
  buildable = engine::Handle<Buildable>(object.GetComponent<Buildable>());
  destruct = engine::Handle<Destructible>(object.GetComponent<Destructible>());
  unique_id = engine::Handle<UniqueID>(object.GetComponent<UniqueID>());
  if (Selectable* select = selectable.Get())
    select->onDestroy.AddListener(this, [this] { OnDeath(); });
  if (Buildable* build = buildable.Get()) build->onBuild.AddListener(this, [this] { OnBuild(); });
  nb_stages = StageCount(data);
  update_timer = engine::Random::Range(0.0f, kSlowUpdatePeriod);
}

void Plant::Start() {
  PlayerData* record = PlayerData::Get();
  if (!was_spawned && record && HasUID() && record->IsObjectRemoved(GetUID())) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  nb_stages = StageCount(data);
  Buildable* build = buildable.Get();
  if (!build || !build->IsBuilding())
    soil = engine::Handle<Soil>(Soil::GetNearest(transform().Position(), soil_range));
  if (UniqueID* uid = unique_id.Get()) {
    if (uid->HasCustomInt(kFruitTag)) has_fruit = uid->GetCustomInt(kFruitTag) > 0;
    if (!uid->HasCustomFloat(kGrowTimeTag)) ResetGrowTime();
  }
  RefreshFruitModel();
  // The first slow update ends the half second whose random start Awake drew.
  SleepUpdateForGame(kSlowUpdatePeriod - update_timer);
}

void Plant::OnDestroy() {
  plant_list.Remove(this);
  Craftable::OnDestroy();
}

// A plant only acts in its slow update, every half second of game time (which
// stands still while the game is paused) and never as a placement preview;
// in between its Update sleeps, so a field of crops costs nothing per frame.
void Plant::Update() {
  Buildable* build = buildable.Get();
  if (!IsPaused() && !(build && build->IsBuilding())) SlowUpdate();
  SleepUpdateForGame(kSlowUpdatePeriod);
}

// The first step that applies: grow a stage, bear a fruit, or take water
// from the rain or a sprinkler.
void Plant::SlowUpdate() {
  bool has_water = HasWater();
  if (growth_stage + 1 < nb_stages && HasUID() && (!grow_require_water || has_water) &&
      GrowTimeFinished()) {
    GrowPlant(growth_stage + 1);
  } else if (!has_fruit && fruit && HasUID() && (!fruit_require_water || has_water) &&
             FruitGrowTimeFinished()) {
    GrowFruit();
  } else if (!has_water) {
    if (const TheGame* game = TheGame::Get(); game && game->IsWeather("Rain")) Water();
    if (Sprinkler::GetNearestInRange(transform().Position())) Water();
  }
}

const CraftData* Plant::GetCraftData() const {
  return data;
}

bool Plant::IsPaused() const {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

// ---- growing ----

void Plant::GrowPlant() {
  GrowPlant(growth_stage + 1);
}

void Plant::GrowPlant(int grow_stage) {
  nb_stages = StageCount(data);
  if (grow_stage < 0 || !data || grow_stage >= nb_stages) return;
  // This object is already being replaced (two growths in one frame).
  if (gameObject().IsDestroying()) return;
  PlayerData* record = PlayerData::Get();
  if (!record) return;

  std::shared_ptr<SowedPlantData> sowed = SaveData();
  if (sowed) {
    record->GrowPlant(sowed->uid, grow_stage);
  } else {
    // A plant placed by the scene's author becomes a sowed plant: the scene's
    // copy must not come back, and its values move to the new identifier.
    if (!was_spawned && HasUID()) record->RemoveObject(GetUID());
    sowed = record->AddPlant(data->id, SceneNav::GetCurrentScene(), transform().Position(),
                             transform().Rotation(), grow_stage);
    if (UniqueID* uid = unique_id.Get()) {
      uid->RemoveAllSubUIDs();
      uid->SetUID(sowed->uid);
    }
  }
  ResetGrowTime();
  RemoveWater();

  // Destroyed directly, not through the selectable: its destroy event would
  // count a death and remove the record that was just updated. The new stage
  // takes over the identifier; the registry keeps pointing at it when this
  // object goes.
  plant_list.Remove(this);
  Spawn(sowed->uid, nullptr);
  engine::GameObject::Destroy(&gameObject());
}

void Plant::GrowFruit() {
  if (!fruit || has_fruit) return;
  has_fruit = true;
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kFruitTag, 1);
  RemoveWater();
  RefreshFruitModel();
}

glm::vec3 Plant::GetFruitPosition() const {
  engine::GameObject* model = fruit_model.Get();
  return model ? model->transform().Position() : transform().Position();
}

void Plant::OnHarvested() {
  RemoveFruit();

  if (death_on_harvest) {
    if (Destructible* destructible = destruct.Get()) destructible->Kill();
  }
  if (TheAudio* audio = TheAudio::Get(); audio && !gather_audio.empty())
    audio->PlaySFX("plant", gather_audio, 0.8f, true);
  if (gather_fx) gather_fx->Instantiate(transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Plant::RemoveFruit() {
  has_fruit = false;
  ResetGrowTime();
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kFruitTag, 0);
  RefreshFruitModel();
}

void Plant::Water() {
  if (HasWater()) return;
  if (Soil* tile = soil.Get()) tile->Water();
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kWaterTag, 1);
  ResetGrowTime();
}

void Plant::RemoveWater() {
  if (!HasWater()) return;
  if (UniqueID* uid = unique_id.Get()) uid->SetCustomInt(kWaterTag, 0);
  if (Soil* tile = soil.Get()) tile->RemoveWater();
}

void Plant::RefreshFruitModel() {
  engine::GameObject* model = fruit_model.Get();
  if (model && model->ActiveSelf() != has_fruit) model->SetActive(has_fruit);
}

void Plant::ResetGrowTime() {
  UniqueID* uid = unique_id.Get();
  if (!uid || !uid->HasUID()) return;
  float mark = CurrentMark();
  if (time_type == TimeType::GameDays || time_type == TimeType::GameHours)
    uid->SetCustomFloat(kGrowTimeTag, mark);
}

float Plant::CurrentMark() const {
  const PlayerData* record = PlayerData::Get();
  if (!record) return 0.0f;
  return time_type == TimeType::GameDays ? static_cast<float>(record->day) : record->GetTotalTime();
}

bool Plant::GrowTimeFinished() const {
  return TimeFinished(grow_time);
}

bool Plant::FruitGrowTimeFinished() const {
  return TimeFinished(fruit_grow_time);
}

// Days count whole: the mark plus the interval is rounded, halves to even.
// Hours count strictly past the mark plus the interval.
bool Plant::TimeFinished(float interval) const {
  const PlayerData* record = PlayerData::Get();
  if (!record || !HasUID()) return false;
  float mark = GetGrowTime();
  switch (time_type) {
  case TimeType::GameDays:
    return record->day >= engine::mathf::RoundToInt(mark + interval);
  case TimeType::GameHours:
    return record->GetTotalTime() > mark + interval;
  }
  return false;
}

void Plant::Kill() {
  if (Destructible* destructible = destruct.Get()) destructible->Kill();
}

void Plant::KillNoLoot() {
  if (Destructible* destructible = destruct.Get()) destructible->KillNoLoot();
}

// ---- events ----

void Plant::OnBuild() {
  if (!data) return;
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  std::shared_ptr<SowedPlantData> sowed =
      record->AddPlant(data->id, SceneNav::GetCurrentScene(), transform().Position(),
                       transform().Rotation(), growth_stage);
  if (UniqueID* uid = unique_id.Get()) uid->SetUID(sowed->uid);
  soil = engine::Handle<Soil>(Soil::GetNearest(transform().Position(), soil_range));
  ResetGrowTime();
}

void Plant::OnDeath() {
  if (death_handled_) return;
  death_handled_ = true;
  if (data) {
    onAnyDeath.Invoke(data);
  }
  if (PlayerData* record = PlayerData::Get(); record && HasUID()) {
    record->RemovePlant(GetUID());
    if (!was_spawned) record->RemoveObject(GetUID());
  }
  // Its values would never be read again.
  if (UniqueID* uid = unique_id.Get()) uid->RemoveAllSubUIDs();
  if (has_fruit && fruit) Item::Create(fruit, transform().Position(), 1);
  if (data && regrow_on_death) Create(data, transform().Position(), transform().Rotation(), 0);
}

// ---- state ----

bool Plant::HasWater() const {
  UniqueID* uid = unique_id.Get();
  if (uid && uid->GetCustomInt(kWaterTag) > 0) return true;
  Soil* tile = soil.Get();
  return tile && tile->IsWatered();
}

bool Plant::IsBuilt() const {
  Buildable* build = buildable.Get();
  return !IsDead() && !(build && build->IsBuilding());
}

bool Plant::IsDead() const {
  Destructible* destructible = destruct.Get();
  return destructible && destructible->IsDead();
}

bool Plant::HasUID() const {
  UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID();
}

float Plant::GetGrowTime() const {
  UniqueID* uid = unique_id.Get();
  return uid ? uid->GetCustomFloat(kGrowTimeTag) : 0.0f;
}

std::string Plant::GetUID() const {
  UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : std::string();
}

std::string Plant::GetSubUID(const std::string& tag) const {
  UniqueID* uid = unique_id.Get();
  return uid ? uid->GetSubUID(tag) : std::string();
}

bool Plant::HasGroup(const GroupData* group) const {
  if (data && data->HasGroup(group)) return true;
  Selectable* select = selectable.Get();
  return select && select->HasGroup(group);
}

std::shared_ptr<SowedPlantData> Plant::SaveData() const {
  const PlayerData* record = PlayerData::Get();
  return record && HasUID() ? record->GetSowedPlant(GetUID()) : nullptr;
}

// ---- look-ups ----

Plant* Plant::GetNearest(glm::vec3 pos, float range) {
  return plant_list.GetNearestIf(pos, range, [](const Plant* plant) { return plant->IsBuilt(); });
}

int Plant::CountInRange(glm::vec3 pos, float range) {
  int count = 0;
  for (const Plant* plant : plant_list.All())
    if (plant->IsBuilt() && glm::distance(plant->transform().Position(), pos) < range) ++count;
  return count;
}

int Plant::CountInRange(const PlantData* data, glm::vec3 pos, float range) {
  int count = 0;
  for (const Plant* plant : plant_list.All())
    if (plant->data == data && plant->IsBuilt() &&
        glm::distance(plant->transform().Position(), pos) < range)
      ++count;
  return count;
}

int Plant::CountInRegion(const PlantData* data, const Zone* zone) {
  if (!zone) return 0;
  int count = 0;
  for (const Plant* plant : plant_list.All())
    if (plant->data == data && plant->IsBuilt() && zone->IsInside(plant->transform().Position()))
      ++count;
  return count;
}

Plant* Plant::GetByUID(const std::string& uid) {
  if (uid.empty()) return nullptr;
  for (Plant* plant : plant_list.All())
    if (plant->GetUID() == uid) return plant;
  return nullptr;
}

std::vector<Plant*> Plant::GetAllOf(const PlantData* data) {
  std::vector<Plant*> out;
  for (Plant* plant : plant_list.All())
    if (plant->data == data && plant->IsBuilt()) out.push_back(plant);
  return out;
}

// ---- making plants ----

Plant* Plant::Spawn(const std::string& uid, engine::Transform* parent) {
  const PlayerData* record = PlayerData::Get();
  std::shared_ptr<SowedPlantData> sowed = record ? record->GetSowedPlant(uid) : nullptr;
  if (!sowed || sowed->scene != SceneNav::GetCurrentScene()) return nullptr;
  const PlantData* crop = PlantData::Get(sowed->plant_id);
  if (!crop) return nullptr;
  const engine::Template* prefab = crop->GetStagePrefab(sowed->growth_stage);
  engine::GameObject* object =
      prefab ? prefab->Instantiate(sowed->pos, sowed->rot, parent) : nullptr;
  Plant* plant = object ? object->GetComponent<Plant>() : nullptr;
  if (!plant) {
    engine::LogError("Plant " + crop->id + " has no stage template with a Plant for stage " +
                     std::to_string(sowed->growth_stage));
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  plant->data = crop;
  plant->nb_stages = StageCount(crop);
  plant->was_spawned = true;
  plant->growth_stage = sowed->growth_stage;
  if (UniqueID* id = plant->unique_id.Get()) id->SetUID(uid);
  return plant;
}

Plant* Plant::CreateBuildMode(const PlantData* data, glm::vec3 pos, int stage) {
  if (!data) return nullptr;
  const engine::Template* prefab = data->GetStagePrefab(stage);
  engine::GameObject* object = prefab ? prefab->Instantiate(pos) : nullptr;
  Plant* plant = object ? object->GetComponent<Plant>() : nullptr;
  if (!plant) {
    engine::LogError("Plant " + data->id + " has no template with a Plant for stage " +
                     std::to_string(stage));
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  plant->data = data;
  plant->nb_stages = StageCount(data);
  plant->was_spawned = true;
  if (stage >= 0 && stage < static_cast<int>(data->growth_stage_prefabs.size()))
    plant->growth_stage = stage;
  return plant;
}

Plant* Plant::Create(const PlantData* data, glm::vec3 pos, int stage) {
  Plant* plant = CreateBuildMode(data, pos, stage);
  if (!plant) return nullptr;
  if (Buildable* build = plant->buildable.Get())
    build->FinishBuild();
  else
    plant->OnBuild();
  return plant;
}

Plant* Plant::Create(const PlantData* data, glm::vec3 pos, glm::quat rot, int stage) {
  Plant* plant = CreateBuildMode(data, pos, stage);
  if (!plant) return nullptr;
  plant->transform().SetRotation(rot);
  if (Buildable* build = plant->buildable.Get())
    build->FinishBuild();
  else
    plant->OnBuild();
  return plant;
}

} // namespace Furrowkin
