#include "game/stations/firepit.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/selectable.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(Firepit)

namespace {

void ShowObject(const engine::Handle<engine::GameObject>& handle, bool visible) {
  if (engine::GameObject* object = handle.Get(); object && object->ActiveSelf() != visible)
    object->SetActive(visible);
}

} // namespace

void Firepit::Awake() {
  firepit_list.Add(this);
  engine::GameObject& object = gameObject();
  select = engine::Handle<Selectable>(object.GetComponent<Selectable>());
  construction = engine::Handle<Construction>(object.GetComponent<Construction>());
  buildable = engine::Handle<Buildable>(object.GetComponent<Buildable>());
  unique_id = engine::Handle<UniqueID>(object.GetComponent<UniqueID>());
  ShowObject(fire_fx, false);
  ShowObject(fuel_model, false);
}

void Firepit::OnDestroy() {
  firepit_list.Remove(this);
}

bool Firepit::IsGhost() const {
  const Buildable* b = buildable.Get();
  return b && b->IsBuilding();
}

void Firepit::Start() {
  if (Selectable* s = select.Get()) s->RemoveGroup(fire_group);
  if (Buildable* b = buildable.Get()) b->onBuild.AddListener(this, [this] { OnBuild(); });
  if (!IsGhost()) fuel = start_fuel;

  PlayerData* record = PlayerData::Get();
  const std::string key = GetFireUID();
  if (record && !key.empty() && record->HasCustomFloat(key)) {
    fuel = record->GetCustomFloat(key);
    // The fire kept burning while nobody was here to watch it.
    const std::string time_key = GetFireTimeUID();
    if (fuel > 0.0f && record->HasCustomFloat(time_key)) {
      float away = record->GetTotalTime() - record->GetCustomFloat(time_key);
      if (away > 0.0f) fuel = std::max(fuel - away * fuel_per_hour, 0.0f);
    }
    StoreFuel();
  }
  ShowState();
}

void Firepit::OnBuild() {
  fuel = start_fuel;
  StoreFuel();
  ShowState();
}

void Firepit::Update() {
  TheGame* game = TheGame::Get();
  if (!game || game->IsPaused() || IsGhost()) return;
  if (is_on) {
    fuel -= game->GetGameTimeSpeedPerSec() * fuel_per_hour * engine::Time::DeltaTime();
    fuel = std::max(fuel, 0.0f);
    StoreFuel();
  }
  ShowState();
}

void Firepit::ShowState() {
  is_on = fuel > 0.0f;
  ShowObject(fire_fx, is_on);
  ShowObject(fuel_model, is_on);
  if (Selectable* s = select.Get(); s && fire_group) {
    if (is_on && !s->HasGroup(fire_group))
      s->AddGroup(fire_group);
    else if (!is_on && s->HasGroup(fire_group))
      s->RemoveGroup(fire_group);
  }
}

void Firepit::AddFuel(float value) {
  fuel += value;
  is_on = fuel > 0.0f;
  StoreFuel();
  ShowState();
}

void Firepit::StoreFuel() {
  PlayerData* record = PlayerData::Get();
  const std::string key = GetFireUID();
  if (!record || key.empty()) return;
  record->SetCustomFloat(key, fuel);
  record->SetCustomFloat(GetFireTimeUID(), record->GetTotalTime());
}

std::string Firepit::GetFireUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID() ? uid->unique_id + "_fire" : std::string();
}

std::string Firepit::GetFireTimeUID() const {
  const std::string key = GetFireUID();
  return key.empty() ? key : key + "_time";
}

Firepit* Firepit::GetNearest(glm::vec3 pos, float range) {
  return firepit_list.GetNearest(pos, range);
}

} // namespace Furrowkin
