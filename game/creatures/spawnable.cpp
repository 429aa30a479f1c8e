#include "game/creatures/spawnable.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/unique_id.h"
#include "game/creatures/character.h"
#include "game/data/spawn_data.h"
#include "game/world/zone.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(Spawnable)

namespace {

FK_SCENE_RESTORER(
    SpawnedObjects, "Spawnable",
    [](const std::string& uid, engine::Transform* parent) { Spawnable::Spawn(uid, parent); },
    nullptr);

// The template made at the record's place and scale, carrying the record's
// identifier. A creature made this way counts as made by code.
engine::GameObject* Make(const SpawnData* data, const std::string& uid, glm::vec3 pos,
                         glm::quat rot, float scale, engine::Transform* parent) {
  if (!data->prefab) {
    engine::LogError("Spawn kind " + data->id + " has no prefab");
    return nullptr;
  }
  engine::GameObject* object = data->prefab->Instantiate(pos, rot, parent);
  if (!object) return nullptr;
  object->transform().SetLocalScale(object->transform().LocalScale() * scale);
  if (Spawnable* spawnable = object->GetComponent<Spawnable>()) spawnable->data = data;
  if (Character* character = object->GetComponent<Character>()) character->was_spawned = true;
  if (UniqueID* id = object->GetComponent<UniqueID>()) id->SetUID(uid);
  return object;
}

} // namespace

void Spawnable::Awake() {
  SObject::Awake();
  spawnable_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
}

void Spawnable::OnDestroy() {
  spawnable_list.Remove(this);
  SObject::OnDestroy();
}

const IdData* Spawnable::GetData() const {
  return data;
}

std::string Spawnable::GetUID() const {
  const UniqueID* id = unique_id.Get();
  return id ? id->unique_id : std::string();
}

Spawnable* Spawnable::GetByUID(const std::string& uid) {
  if (uid.empty()) return nullptr;
  for (Spawnable* spawnable : spawnable_list.All())
    if (spawnable->GetUID() == uid) return spawnable;
  return nullptr;
}

std::vector<Spawnable*> Spawnable::GetAllOf(const SpawnData* kind) {
  std::vector<Spawnable*> out;
  for (Spawnable* spawnable : spawnable_list.All())
    if (spawnable->data == kind) out.push_back(spawnable);
  return out;
}

int Spawnable::CountInRange(const SpawnData* kind, glm::vec3 pos, float range) {
  int count = 0;
  for (const Spawnable* spawnable : spawnable_list.All())
    if (spawnable->data == kind && glm::distance(spawnable->transform().Position(), pos) < range)
      ++count;
  return count;
}

int Spawnable::CountInRegion(const SpawnData* kind, const Zone* zone) {
  if (!zone) return 0;
  int count = 0;
  for (const Spawnable* spawnable : spawnable_list.All())
    if (spawnable->data == kind && zone->IsInside(spawnable->transform().Position())) ++count;
  return count;
}

engine::GameObject* Spawnable::Spawn(const std::string& uid, engine::Transform* parent) {
  const PlayerData* record = PlayerData::Get();
  std::shared_ptr<SpawnedData> saved = record ? record->GetSpawnedObject(uid) : nullptr;
  if (!saved || saved->scene != SceneNav::GetCurrentScene()) return nullptr;
  const SpawnData* kind = SpawnData::Get(saved->id);
  if (!kind) {
    engine::LogWarning("Saved spawned object " + uid + " names no spawn kind: " + saved->id);
    return nullptr;
  }
  return Make(kind, uid, saved->pos, saved->rot, saved->scale, parent);
}

engine::GameObject* Spawnable::Create(const SpawnData* kind, glm::vec3 pos) {
  return Create(kind, pos, engine::mathf::Euler(0.0f, 180.0f, 0.0f), 1.0f);
}

engine::GameObject* Spawnable::Create(const SpawnData* kind, glm::vec3 pos, glm::quat rot,
                                      float scale) {
  PlayerData* record = PlayerData::Get();
  if (!kind || !record) return nullptr;
  std::shared_ptr<SpawnedData> saved =
      record->AddSpawnedObject(kind->id, SceneNav::GetCurrentScene(), pos, rot, scale);
  engine::GameObject* object = Make(kind, saved->uid, pos, rot, scale, nullptr);
  if (!object) record->RemoveSpawnedObject(saved->uid);
  return object;
}

} // namespace Furrowkin
