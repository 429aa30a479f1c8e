#include "game/world/construction.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/unique_id.h"
#include "game/world/buildable.h"
#include "game/world/destructible.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

namespace Furrowkin {

FK_COMPONENT(Construction)

namespace {

// A construction worn out by time dies like one that is knocked down.
void KillWornOut(const std::string& uid) {
  if (Construction* construction = Construction::GetByUID(uid)) construction->Kill();
}

FK_SCENE_RESTORER(
    Constructions, "Construction",
    [](const std::string& uid, engine::Transform* parent) { Construction::Spawn(uid, parent); },
    &KillWornOut);

} // namespace

// ---- lifecycle ----

void Construction::Awake() {
  // The base must come first: it fills the cached handles that GetBuildable and GetSelectable read
  // below. Without them neither listener would be attached, so a build would go unrecorded and a
  // removal unnoticed.
  Craftable::Awake();
  construct_list.Add(this);
  unique_id = engine::Handle<UniqueID>(gameObject().GetComponent<UniqueID>());
  if (Buildable* buildable = GetBuildable())
    buildable->onBuild.AddListener(this, [this] { OnBuild(); });
  if (Selectable* select = GetSelectable())
    select->onDestroy.AddListener(this, [this] { OnDeath(); });
}

void Construction::Start() {
  PlayerData* record = PlayerData::Get();
  // Applies to constructions placed in the scene, which come back with each load and must go again
  // if the player removed them earlier. One made at run time depends on its own record entry
  // instead, so was_spawned skips the test.
  if (!was_spawned && record && record->IsObjectRemoved(GetUID()))
    engine::GameObject::Destroy(&gameObject());
}

void Construction::OnDestroy() {
  construct_list.Remove(this);
  Craftable::OnDestroy();
}

// ---- making ----

Construction* Construction::Create(const ConstructionData* data, glm::vec3 pos) {
  Construction* construction = CreateBuildMode(data, pos);
  if (!construction) return nullptr;
  if (Buildable* buildable = construction->GetBuildable())
    buildable->FinishBuild();
  else
    construction->OnBuild(); // nothing to place: built as it stands
  return construction;
}

Construction* Construction::Create(const ConstructionData* data, glm::vec3 pos, glm::quat rot) {
  Construction* construction = CreateBuildMode(data, pos);
  if (!construction) return nullptr;
  // The turn must come before the build finishes, because OnBuild copies the transform's rotation
  // into the record. Turned afterwards, the construction would come back from Spawn with its old
  // rotation.
  construction->transform().SetRotation(rot);
  if (Buildable* buildable = construction->GetBuildable())
    buildable->FinishBuild();
  else
    construction->OnBuild();
  return construction;
}

// Makes the object and marks it, but writes no record entry; that waits for OnBuild. Both Create
// overloads start here and then finish the build at once.
Construction* Construction::CreateBuildMode(const ConstructionData* data, glm::vec3 pos) {
  if (!data) return nullptr;
  if (!data->construction_prefab) {
    engine::LogWarning("Construction has no template: " + data->id);
    return nullptr;
  }
  engine::GameObject* object = data->construction_prefab->Instantiate(pos);
  Construction* construction = object ? object->GetComponent<Construction>() : nullptr;
  if (!construction) {
    engine::LogWarning("Construction template has no Construction component: " + data->id);
    // The template did produce an object, so it is destroyed here; otherwise a stray one would
    // stay in the scene with nobody holding it.
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  // OnBuild needs the definition for the entry's id and durability and records nothing without it,
  // so it has to be set before the build finishes.
  construction->data = data;
  construction->was_spawned = true;
  return construction;
}

Construction* Construction::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* record = PlayerData::Get();
  std::shared_ptr<BuiltConstructionData> saved = record ? record->GetConstructed(uid) : nullptr;
  // An entry of another scene is left alone: it stays in the record for the time its own scene
  // runs.
  if (!saved || saved->scene != SceneNav::GetCurrentScene()) return nullptr;
  // The entry stores the definition's id, not the definition. If the id is no longer known, no
  // object is made and the entry stays as it is.
  const ConstructionData* data = ConstructionData::Get(saved->construction_id);
  if (!data || !data->construction_prefab) return nullptr;
  engine::GameObject* object =
      data->construction_prefab->Instantiate(saved->pos, glm::quat(saved->rot), parent);
  Construction* construction = object ? object->GetComponent<Construction>() : nullptr;
  if (!construction) {
    if (object) engine::GameObject::Destroy(object);
    return nullptr;
  }
  construction->data = data;
  construction->was_spawned = true;
  // Reusing the stored identifier leads SaveData and OnDeath back to this same entry. OnBuild is
  // not called on this path, since it would add a second entry for one construction.
  if (UniqueID* id = construction->unique_id.Get()) id->SetUID(uid);
  return construction;
}

// ---- record ----

void Construction::OnBuild() {
  PlayerData* record = PlayerData::Get();
  // Without a record or a definition the construction still stands in the scene, but it is not
  // saved.
  if (!record || !data) return;
  std::shared_ptr<BuiltConstructionData> built =
      record->AddConstruction(data->id, SceneNav::GetCurrentScene(), transform().Position(),
                              transform().Rotation(), data->durability);
  // The record chooses the identifier while adding the entry, and the object takes it over, so the
  // two can find each other later.
  if (UniqueID* id = unique_id.Get()) id->SetUID(built->uid);
}

void Construction::OnDeath() {
  // Killed, taken back or destroyed: counted once, however it went. A ghost
  // whose placement was cancelled was never built: no kill, no record.
  if (death_counted_) return;
  if (const Buildable* buildable = GetBuildable(); buildable && buildable->IsBuilding()) return;
  // Set after the ghost test, so a cancelled placement does not use up the one count.
  death_counted_ = true;
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  if (data)
    for (auto& [player_id, player] : record->player_characters)
      if (player) player->AddKillCount(data->id, 1);
  const std::string uid = GetUID();
  record->RemoveConstruction(uid);
  // A construction placed in the scene would return with the next load, so its identifier is noted
  // as removed for Start to find. For one made at run time, dropping its entry is enough.
  if (!was_spawned) record->RemoveObject(uid);
}

// ---- state ----

void Construction::Kill() {
  // Hit points come first so that the loot, experience and effects of a normal death are given.
  // That path ends in the selectable's Destroy as well, just like the branch below.
  if (Destructible* destructible = GetDestructible())
    destructible->Kill();
  else if (Selectable* select = GetSelectable())
    select->Destroy(0.0f);
  else
    engine::GameObject::Destroy(&gameObject());
}

bool Construction::IsBuilt() const {
  // No Buildable means there was nothing to place, so the construction counts as built.
  const Buildable* buildable = GetBuildable();
  return !IsDead() && !(buildable && buildable->IsBuilding());
}

bool Construction::IsDead() const {
  // A dead construction can stay in the scene for its destroy_delay. This test keeps it out of the
  // counts and searches during that time.
  const Destructible* destructible = GetDestructible();
  return destructible && destructible->IsDead();
}

std::string Construction::GetUID() const {
  const UniqueID* id = unique_id.Get();
  return id ? id->unique_id : std::string();
}

bool Construction::HasUID() const {
  return !GetUID().empty();
}

bool Construction::HasGroup(const GroupData* group) const {
  // The definition's groups decide alone when there is one; the selectable's groups are a fallback
  // for a construction without a definition.
  if (data) return data->HasGroup(group);
  const Selectable* select = GetSelectable();
  return select && select->HasGroup(group);
}

std::shared_ptr<BuiltConstructionData> Construction::SaveData() const {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetConstructed(GetUID()) : nullptr;
}

// ---- class-wide ----

Construction* Construction::GetNearest(glm::vec3 pos, float range) {
  return construct_list.GetNearestIf(pos, range,
                                     [](const Construction* c) { return c->IsBuilt(); });
}

int Construction::CountInRange(glm::vec3 pos, float range) {
  int count = 0;
  // The limit itself is outside: with a range of 5, a construction at distance 4.9 counts and one
  // at exactly 5 does not.
  for (const Construction* c : construct_list.All())
    if (c->IsBuilt() && glm::distance(c->transform().Position(), pos) < range) ++count;
  return count;
}

int Construction::CountInRange(const IdData* of, glm::vec3 pos, float range) {
  int count = 0;
  // Definitions are compared by address, so `of` must be the very object the construction points
  // to, not a copy with the same id.
  for (const Construction* c : construct_list.All())
    if (c->data == of && c->IsBuilt() && glm::distance(c->transform().Position(), pos) < range)
      ++count;
  return count;
}

int Construction::CountInRegion(const IdData* of, const Zone* zone) {
  if (!zone) return 0;
  int count = 0;
  for (const Construction* c : construct_list.All())
    if (c->data == of && c->IsBuilt() && zone->IsInside(c->transform().Position())) ++count;
  return count;
}

std::vector<Construction*> Construction::GetAllOf(const IdData* of) {
  std::vector<Construction*> out;
  // The result holds plain pointers that own nothing, so it should be used at once and not kept
  // past the removal of a construction.
  for (Construction* c : construct_list.All())
    if (c->data == of && c->IsBuilt()) out.push_back(c);
  return out;
}

// Through the identifier registry: the ageing walk asks every frame after
// worn-out constructions of other scenes, which are not here to be found.
Construction* Construction::GetByUID(const std::string& uid) {
  if (uid.empty()) return nullptr;
  engine::GameObject* object = UniqueID::GetByID(uid);
  Construction* c = object ? object->GetComponent<Construction>() : nullptr;
  // The registry finds objects of other kinds too. The list test accepts a construction only
  // between its Awake and its OnDestroy.
  return c && construct_list.Contains(c) ? c : nullptr;
}

} // namespace Furrowkin
