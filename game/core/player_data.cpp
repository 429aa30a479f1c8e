#include "game/core/player_data.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "game/core/save_tool.h"
#include "game/core/unique_id.h"

#include <atomic>
#include <vector>

namespace Furrowkin {

// Counts up from 1, so 0 is not handed out as a first serial. The atomic increment keeps numbers
// distinct across threads; relaxed order is enough because nothing else is published through the
// counter.
uint64_t PlayerData::SerialNumber::Next() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The process-wide slot: the current record and the save it belongs to.
std::shared_ptr<PlayerData> g_player_data;
// Changes together with the record when a save is made, loaded or started. An empty name means no
// save is attached, and Save then writes nothing.
std::string g_file_loaded;

std::string NewUID() {
  return UniqueID::GenerateUniqueID(11, 17);
}

// Find gives a pointer to the stored value, or null when the key is absent; both an absent key and
// an empty entry come back as an empty pointer. T cannot be deduced from the arguments, so callers
// name it.
template <typename T, typename Map>
std::shared_ptr<T> GetFrom(const Map& map, const std::string& uid) {
  const auto* found = map.Find(uid);
  return found ? *found : nullptr;
}

// Drops keys that hold no record (a damaged file); gameplay code expects
// every entry to be there.
template <typename Map> void DropEmpty(Map& map) {
  // The keys are collected first and removed afterwards, so the map is not changed while it is
  // being iterated. The decay strips const and reference from the key type, which lets one
  // template serve both int and string keys.
  std::vector<std::decay_t<decltype(map.begin()->key)>> empty;
  for (const auto& e : map)
    if (!e.value) empty.push_back(e.key);
  for (const auto& key : empty) map.Remove(key);
}

} // namespace

PlayerData::PlayerData(const std::string& name)
    : filename(name), version(engine::ApplicationVersion()), last_save(engine::DateTime::Now()) {}

void PlayerData::FixData() {
  // Every map of the record always exists here; what a damaged file can
  // leave is keys without a record.
  DropEmpty(player_characters);
  // Later code, such as GrowPlant and GetOrCreateSceneObject, dereferences found entries without a
  // null check and relies on this pass.
  DropEmpty(inventories);
  DropEmpty(dropped_items);
  DropEmpty(built_constructions);
  DropEmpty(sowed_plants);
  DropEmpty(trained_characters);
  DropEmpty(spawned_objects);
  DropEmpty(scene_objects);
  DropEmpty(world_regrowth);
  // Has to follow the drops above, since these loops dereference every remaining entry.
  for (auto& e : player_characters) e.value->FixData();
  for (auto& e : inventories) e.value->FixData();
}

// ---- run-time objects ----

std::shared_ptr<DroppedItemData> PlayerData::AddDroppedItem(const std::string& item_id,
                                                            const std::string& scene,
                                                            const Vector3Data& pos, int quantity,
                                                            float durability) {
  // Goes through the uid overload with a fresh identifier, so both forms build the record in one
  // place.
  return AddDroppedItem(item_id, scene, pos, quantity, durability, NewUID());
}

std::shared_ptr<DroppedItemData> PlayerData::AddDroppedItem(const std::string& item_id,
                                                            const std::string& scene,
                                                            const Vector3Data& pos, int quantity,
                                                            float durability,
                                                            const std::string& uid) {
  // A uid already in use is taken over: the old record leaves the map first, and anyone still
  // holding its pointer keeps a detached object whose edits are no longer saved.
  RemoveDroppedItem(uid);
  auto item = std::make_shared<DroppedItemData>();
  item->uid = uid;
  item->item_id = item_id;
  item->scene = scene;
  item->pos = pos;
  item->quantity = quantity;
  item->durability = durability;
  dropped_items.Set(uid, item);
  return item;
}

void PlayerData::RemoveDroppedItem(const std::string& uid) {
  dropped_items.Remove(uid);
}

std::shared_ptr<DroppedItemData> PlayerData::GetDroppedItem(const std::string& uid) const {
  return GetFrom<DroppedItemData>(dropped_items, uid);
}

std::shared_ptr<BuiltConstructionData>
PlayerData::AddConstruction(const std::string& construct_id, const std::string& scene,
                            const Vector3Data& pos, const QuaternionData& rot, float durability) {
  auto built = std::make_shared<BuiltConstructionData>();
  built->uid = NewUID();
  built->construction_id = construct_id;
  built->scene = scene;
  built->pos = pos;
  built->rot = rot;
  built->durability = durability;
  // The key and the record's own uid must stay equal, because removal and lookup go by the key
  // while holders of the record know only its uid.
  built_constructions.Set(built->uid, built);
  return built;
}

void PlayerData::RemoveConstruction(const std::string& uid) {
  built_constructions.Remove(uid);
}

std::shared_ptr<BuiltConstructionData> PlayerData::GetConstructed(const std::string& uid) const {
  return GetFrom<BuiltConstructionData>(built_constructions, uid);
}

std::shared_ptr<SowedPlantData> PlayerData::AddPlant(const std::string& plant_id,
                                                     const std::string& scene,
                                                     const Vector3Data& pos,
                                                     const QuaternionData& rot, int stage) {
  auto plant = std::make_shared<SowedPlantData>();
  plant->uid = NewUID();
  plant->plant_id = plant_id;
  plant->scene = scene;
  plant->pos = pos;
  plant->rot = rot;
  plant->growth_stage = stage;
  sowed_plants.Set(plant->uid, plant);
  return plant;
}

void PlayerData::GrowPlant(const std::string& plant_uid, int stage) {
  // Changes the stored record in place, so holders of its pointer see the new stage. An unknown
  // uid is ignored, and the stage is not checked against a range.
  if (auto* plant = sowed_plants.Find(plant_uid)) (*plant)->growth_stage = stage;
}

void PlayerData::RemovePlant(const std::string& uid) {
  sowed_plants.Remove(uid);
}

std::shared_ptr<SowedPlantData> PlayerData::GetSowedPlant(const std::string& uid) const {
  return GetFrom<SowedPlantData>(sowed_plants, uid);
}

std::shared_ptr<TrainedCharacterData> PlayerData::AddCharacter(const std::string& character_id,
                                                               const std::string& scene,
                                                               const Vector3Data& pos,
                                                               const QuaternionData& rot) {
  auto character = std::make_shared<TrainedCharacterData>();
  character->uid = NewUID();
  character->character_id = character_id;
  character->scene = scene;
  character->pos = pos;
  character->rot = rot;
  trained_characters.Set(character->uid, character);
  return character;
}

void PlayerData::RemoveCharacter(const std::string& uid) {
  trained_characters.Remove(uid);
}

std::shared_ptr<TrainedCharacterData> PlayerData::GetCharacter(const std::string& uid) const {
  return GetFrom<TrainedCharacterData>(trained_characters, uid);
}

void PlayerData::SetCharacterPosition(const std::string& uid, const std::string& scene,
                                      const Vector3Data& pos, const QuaternionData& rot) {
  // Trained creatures are looked up first, since their own record already carries scene and
  // position.
  if (auto* character = trained_characters.Find(uid)) {
    (*character)->scene = scene;
    (*character)->pos = pos;
    (*character)->rot = rot;
    // Without this return a trained creature would also gain a scene object entry under the same
    // uid.
    return;
  }
  // An empty uid yields no entry, and the position is then dropped.
  if (auto entry = GetOrCreateSceneObject(uid, scene)) {
    entry->pos = pos;
    entry->rot = rot;
  }
}

std::shared_ptr<SceneObjectData> PlayerData::GetOrCreateSceneObject(const std::string& uid,
                                                                    const std::string& scene) {
  // One uid holds one entry at a time, tied to a scene. If uid "a" was stored for scene "farm" and
  // is now asked for in "cave", a new entry takes its place and the values kept for "farm" are
  // lost.
  if (auto* existing = scene_objects.Find(uid); existing && (*existing)->scene == scene)
    return *existing;
  if (uid.empty()) return nullptr;
  auto entry = std::make_shared<SceneObjectData>();
  entry->uid = uid;
  entry->scene = scene;
  scene_objects.Set(uid, entry);
  return entry;
}

std::shared_ptr<SceneObjectData> PlayerData::GetSceneObject(const std::string& uid) const {
  return GetFrom<SceneObjectData>(scene_objects, uid);
}

std::shared_ptr<SpawnedData> PlayerData::AddSpawnedObject(const std::string& id,
                                                          const std::string& scene,
                                                          const Vector3Data& pos,
                                                          const QuaternionData& rot, float scale) {
  auto spawned = std::make_shared<SpawnedData>();
  spawned->id = id;
  // The id says what was spawned and may repeat; the uid identifies this one instance and is the
  // map key.
  spawned->uid = NewUID();
  spawned->scene = scene;
  spawned->pos = pos;
  spawned->rot = rot;
  spawned->scale = scale;
  spawned_objects.Set(spawned->uid, spawned);
  return spawned;
}

void PlayerData::RemoveSpawnedObject(const std::string& uid) {
  spawned_objects.Remove(uid);
}

std::shared_ptr<SpawnedData> PlayerData::GetSpawnedObject(const std::string& uid) const {
  return GetFrom<SpawnedData>(spawned_objects, uid);
}

void PlayerData::AddWorldRegrowth(const std::string& uid, std::shared_ptr<RegrowthData> data) {
  // Unlike the other run-time records, this one is built by the caller and filed under the given
  // uid, replacing what was there.
  world_regrowth.Set(uid, std::move(data));
}

void PlayerData::RemoveWorldRegrowth(const std::string& uid) {
  world_regrowth.Remove(uid);
}

std::shared_ptr<RegrowthData> PlayerData::GetWorldRegrowth(const std::string& uid) const {
  return GetFrom<RegrowthData>(world_regrowth, uid);
}

bool PlayerData::HasWorldRegrowth(const std::string& uid) const {
  return world_regrowth.ContainsKey(uid);
}

// ---- scene-placed objects ----

void PlayerData::RemoveObject(const std::string& uid) {
  // Only a mark is recorded here; the object in the scene is not touched. An empty uid is refused
  // because all objects without one would share the same key.
  if (!uid.empty()) removed_objects.Set(uid, 1);
}
void PlayerData::ClearRemovedObject(const std::string& uid) {
  removed_objects.Remove(uid);
}
bool PlayerData::IsObjectRemoved(const std::string& uid) const {
  return removed_objects.GetOr(uid, 0) > 0;
}
void PlayerData::HideObject(const std::string& uid) {
  if (!uid.empty()) hidden_objects.Set(uid, 1);
}
void PlayerData::ShowObject(const std::string& uid) {
  // Stores 0 instead of removing the key, so HasHiddenState can tell an object explicitly shown
  // from one never hidden or shown.
  if (!uid.empty()) hidden_objects.Set(uid, 0);
}
bool PlayerData::IsObjectHidden(const std::string& uid) const {
  return hidden_objects.GetOr(uid, 0) > 0;
}
bool PlayerData::HasHiddenState(const std::string& uid) const {
  return hidden_objects.ContainsKey(uid);
}

// ---- custom values ----

void PlayerData::SetCustomInt(const std::string& key, int val) {
  // Integers live in unique_ids, despite its name. Setting an existing key overwrites its value.
  if (!key.empty()) unique_ids.Set(key, val);
}
void PlayerData::SetCustomFloat(const std::string& key, float val) {
  if (!key.empty()) unique_floats.Set(key, val);
}
void PlayerData::SetCustomString(const std::string& key, const std::string& val) {
  if (!key.empty()) unique_strings.Set(key, val);
}
int PlayerData::GetCustomInt(const std::string& key) const {
  // An absent key reads as 0, the same as a stored 0; HasCustomInt tells the two apart.
  return unique_ids.GetOr(key, 0);
}
float PlayerData::GetCustomFloat(const std::string& key) const {
  return unique_floats.GetOr(key, 0.0f);
}
std::string PlayerData::GetCustomString(const std::string& key) const {
  return unique_strings.GetOr(key, std::string());
}
bool PlayerData::HasCustomInt(const std::string& key) const {
  return unique_ids.ContainsKey(key);
}
bool PlayerData::HasCustomFloat(const std::string& key) const {
  return unique_floats.ContainsKey(key);
}
bool PlayerData::HasCustomString(const std::string& key) const {
  return unique_strings.ContainsKey(key);
}
void PlayerData::RemoveCustomInt(const std::string& key) {
  unique_ids.Remove(key);
}
void PlayerData::RemoveCustomFloat(const std::string& key) {
  unique_floats.Remove(key);
}
void PlayerData::RemoveCustomString(const std::string& key) {
  unique_strings.Remove(key);
}
// Each value type has its own map, so one key can hold an int, a float and a string at once; all
// three go here.
void PlayerData::RemoveAllCustom(const std::string& key) {
  RemoveCustomString(key);
  RemoveCustomFloat(key);
  RemoveCustomInt(key);
}

// ---- inventories ----

void PlayerData::CombineInventoryItems(InventoryData* inventory1, int slot1,
                                       InventoryData* inventory2, int slot2) {
  if (!inventory1 || !inventory2) return;
  std::shared_ptr<InventoryItemData> item1 = inventory1->GetInventoryItem(slot1);
  std::shared_ptr<InventoryItemData> item2 = inventory2->GetInventoryItem(slot2);
  // An empty slot on either side or differing item ids end the call before either inventory
  // changes.
  if (!item1 || !item2 || item1->item_id != item2->item_id) return;
  inventory1->RemoveItemAt(slot1, item1->quantity);
  inventory2->AddItemAt(item1->item_id, slot2, item1->quantity, item1->durability, item1->uid);
}

std::shared_ptr<InventoryData> PlayerData::GetInventory(InventoryType type,
                                                        const std::string& inventory_uid) {
  if (inventory_uid.empty()) return nullptr;
  // An existing inventory is returned with the type it was created with; the type argument matters
  // only for a new one.
  if (auto* existing = inventories.Find(inventory_uid)) return *existing;
  auto inventory = std::make_shared<InventoryData>(type, inventory_uid);
  inventories.Set(inventory_uid, inventory);
  return inventory;
}

std::shared_ptr<InventoryData> PlayerData::GetInventory(InventoryType type, int player_id) {
  return GetInventory(type, GetPlayerUID(player_id));
}

std::shared_ptr<InventoryData> PlayerData::GetEquipInventory(InventoryType type, int player_id) {
  return GetInventory(type, GetPlayerEquipUID(player_id));
}

// Looks without creating, unlike GetInventory, so asking does not add an empty inventory to the
// save.
bool PlayerData::HasInventory(const std::string& inventory_uid) const {
  return !inventory_uid.empty() && inventories.ContainsKey(inventory_uid);
}
bool PlayerData::HasInventory(int player_id) const {
  return HasInventory(GetPlayerUID(player_id));
}
bool PlayerData::HasEquipInventory(int player_id) const {
  return HasInventory(GetPlayerEquipUID(player_id));
}

// ---- players ----

PlayerCharacterData* PlayerData::GetPlayerCharacter(int player_id) {
  // The returned pointer is not owning: the map holds the record, so the pointer must not outlive
  // the entry or a change of the current record.
  if (auto* existing = player_characters.Find(player_id)) return existing->get();
  auto character = std::make_shared<PlayerCharacterData>(player_id);
  player_characters.Set(player_id, character);
  return character.get();
}

// (Built by appending: g++ 12 warns falsely about "literal" + std::string.)
std::string PlayerData::GetPlayerUID(int player_id) {
  std::string uid = "player_";
  return uid.append(std::to_string(player_id));
}
std::string PlayerData::GetPlayerEquipUID(int player_id) {
  std::string uid = "player_equip_";
  return uid.append(std::to_string(player_id));
}

bool PlayerData::IsVersionValid() const {
  // Compares for an exact match, so a save from any other application version, older or newer,
  // counts as not valid.
  return version == engine::ApplicationVersion();
}

bool PlayerData::Save() {
  return Save(g_file_loaded, this);
}

// ---- the current record ----

PlayerData* PlayerData::Get() {
  return g_player_data.get();
}

bool PlayerData::Save(const std::string& filename, std::shared_ptr<PlayerData> data) {
  if (!data) return false;
  // The one check of the save name on the way to the file: the name itself
  // must be a file name, not only the name with the extension (" .furrowkin").
  if (!SaveTool::IsValidFilename(filename)) {
    engine::LogError("Error Saving Data \"" + filename + "\": not a valid save name");
    return false;
  }
  const std::string old_filename = data->filename;
  const engine::DateTime old_last_save = data->last_save;
  const std::string old_version = data->version;
  data->filename = filename;
  data->last_save = engine::DateTime::Now();
  data->version = engine::ApplicationVersion();
  if (!SaveTool::SaveFile<PlayerData>(filename + std::string(extension), *data)) {
    data->filename = old_filename;
    data->last_save = old_last_save;
    data->version = old_version;
    return false;
  }
  g_player_data = data;
  g_file_loaded = filename;
  engine::Prefs::SetString(last_save_id, filename); // the name was checked above
  return true;
}

// A record not held by a shared pointer is saved (and made current) as a
// copy, which shares its entries.
bool PlayerData::Save(const std::string& filename, PlayerData* data) {
  if (!data) return false;
  std::shared_ptr<PlayerData> held =
      data == g_player_data.get() ? g_player_data : data->weak_from_this().lock();
  return Save(filename, held ? held : std::make_shared<PlayerData>(*data));
}

void PlayerData::SetLastSave(const std::string& filename) {
  // A name that fails the check leaves the previous preference in place.
  if (SaveTool::IsValidFilename(filename)) engine::Prefs::SetString(last_save_id, filename);
}

std::string PlayerData::GetLastSave() {
  std::string name = engine::Prefs::GetString(last_save_id, "");
  // Falls back to the default name when no preference is stored, so the result is not empty and
  // can be passed straight to NewGame or AutoLoad.
  return name.empty() ? std::string(default_save) : name;
}

bool PlayerData::HasLastSave() {
  return HasSave(GetLastSave());
}

bool PlayerData::HasSave(const std::string& filename) {
  return SaveTool::DoesFileExist(filename + std::string(extension));
}

PlayerData* PlayerData::NewGame() {
  return NewGame(GetLastSave());
}

PlayerData* PlayerData::NewGame(const std::string& filename) {
  // Nothing is written to disk until Save, so an existing file of that name stays untouched for
  // now. The previous record is released, and pointers from GetPlayerCharacter into it may dangle.
  g_file_loaded = filename;
  g_player_data = std::make_shared<PlayerData>(filename);
  g_player_data->FixData();
  return g_player_data.get();
}

PlayerData* PlayerData::Load(const std::string& filename) {
  // When the named record is already current it is returned as it stands, including unsaved
  // changes; the file is not read again. Call Unload first to force a fresh read.
  if (!g_player_data || g_file_loaded != filename) {
    g_player_data = SaveTool::LoadFile<PlayerData>(filename + std::string(extension));
    if (g_player_data) {
      g_file_loaded = filename;
      // Repairs the record before the caller gets to see it, since gameplay code expects no empty
      // entries.
      g_player_data->FixData();
    }
  }
  return g_player_data.get();
}

bool PlayerData::LoadReplacing(const std::string& filename) {
  std::shared_ptr<PlayerData> loaded =
      SaveTool::LoadFile<PlayerData>(filename + std::string(extension));
  if (!loaded) return false;
  g_player_data = std::move(loaded);
  g_file_loaded = filename;
  g_player_data->FixData();
  return true;
}

PlayerData* PlayerData::LoadLast() {
  return AutoLoad(GetLastSave());
}

PlayerData* PlayerData::AutoLoad(const std::string& filename) {
  // A current record wins even if it belongs to another name. Otherwise a failed Load leaves the
  // slot empty, which is what leads to the new game in the next step.
  if (!g_player_data) Load(filename);
  if (!g_player_data) NewGame(filename);
  return g_player_data.get();
}

void PlayerData::Unload() {
  // Drops the slot's reference without saving, so unsaved changes are lost unless someone else
  // still holds the record.
  g_player_data.reset();
  g_file_loaded.clear();
}

void PlayerData::Delete(const std::string& filename) {
  // Deleting the save in use swaps in a blank record under the same name, so Get() still returns
  // one and a later Save creates the file again. For another name only the file is affected.
  if (filename == g_file_loaded) {
    g_player_data = std::make_shared<PlayerData>(filename);
    g_player_data->FixData();
  }
  SaveTool::DeleteFile(filename + std::string(extension));
}

bool PlayerData::IsLoaded() {
  // Both halves are needed: a new game started under an empty name has a record but does not count
  // as loaded.
  return g_player_data && !g_file_loaded.empty();
}

const std::string& PlayerData::GetFileLoaded() {
  // Returns a reference to the slot's own string, so its text changes with the next load, save or
  // unload; copy it to keep the name.
  return g_file_loaded;
}

} // namespace Furrowkin
