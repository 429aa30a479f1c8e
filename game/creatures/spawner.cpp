#include "game/creatures/spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/core/physics_tool.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/core/unique_id.h"
#include "game/creatures/random_point.h"
#include "game/creatures/spawnable.h"
#include "game/data/id_data.h"
#include "game/data/spawn_data.h"
#include "game/world/s_object.h"

#include <cmath>

namespace Furrowkin {

FK_COMPONENT(Spawner)

namespace {
constexpr float kSearchHeight = 100.0f;
} // namespace

void Spawner::Awake() {
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void Spawner::Start() {
  const PlayerData* record = PlayerData::Get();
  std::string key = GetTimerUID();
  if (record && !key.empty() && record->HasCustomFloat(key))
    spawn_timer = record->GetCustomFloat(key);
}

void Spawner::Update() {
  TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  spawn_timer += game->GetGameTimeSpeedPerSec() * engine::Time::DeltaTime();
  std::string key = GetTimerUID();
  if (PlayerData* record = PlayerData::Get(); record && !key.empty())
    record->SetCustomFloat(key, spawn_timer);
  if (spawn_timer > spawn_interval) {
    spawn_timer = 0.0f;
    if (PlayerData* record = PlayerData::Get(); record && !key.empty())
      record->SetCustomFloat(key, spawn_timer);
    SpawnIfNotMax();
  }
}

void Spawner::SpawnIfNotMax() {
  if (!IsFull()) Spawn();
}

int Spawner::CountObjectsInRange() const {
  int count = 0;
  glm::vec3 pos = transform().Position();
  for (const SData* kind : spawn_data)
    if (auto* data = dynamic_cast<const IdData*>(kind))
      count += SObject::CountObjectInRadius(data, pos, spawn_max_radius);
  return count;
}

void Spawner::Spawn() {
  if (spawn_data.empty()) return;
  const SData* kind = spawn_data[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(spawn_data.size())))];
  if (!kind) return;
  glm::vec3 point = RandomPointAround(transform().Position(), spawn_radius);
  glm::vec3 ground(0.0f);
  if (!PhysicsTool::FindGroundPosition(point, kSearchHeight, valid_floor_layer, ground)) return;
  if (auto* spawn = dynamic_cast<const SpawnData*>(kind))
    Spawnable::Create(spawn, ground);
  else
    SObject::Create(kind, ground);
}

std::string Spawner::GetTimerUID() const {
  const UniqueID* id = unique_id.Get();
  return id && id->HasUID() ? id->unique_id + "_timer" : std::string();
}

} // namespace Furrowkin
