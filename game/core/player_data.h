#pragma once
// PlayerData: the world-state record. Everything that outlives a scene or a
// run of the program lives here: the clock, the player records, every
// inventory, the objects made at run time, overrides of scene-placed objects,
// pending regrowth and the custom values objects keep under their unique ids.
// Gameplay code writes each change into the record when it happens, so a save
// at any moment captures the whole world.
//
// Exactly one record is current in the process (PlayerData::Get()), together
// with the name of the save it belongs to; it survives scene loads. The
// record is saved and loaded whole through SaveTool.

#include "engine/core/reflect.h"
#include "engine/serial/date_time.h"
#include "engine/serial/dictionary.h"
#include "engine/serial/nullable_string.h"
#include "game/core/inventory_data.h"
#include "game/core/player_character_data.h"
#include "game/core/world_records.h"

#include <memory>
#include <string>
#include <string_view>

namespace Furrowkin {

class PlayerData : public std::enable_shared_from_this<PlayerData> {
public:
  static constexpr std::string_view last_save_id = "last_save_furrowkin"; // preferences key
  static constexpr std::string_view extension = ".furrowkin";
  static constexpr std::string_view default_save = "player";

  // ---- saved fields, in file order ----
  engine::NullableString filename; // the save's name, without folder or extension
  engine::NullableString version;  // application version when created or last saved
  engine::DateTime last_save;
  int world_seed = 0; // 0: no generated world
  engine::NullableString current_scene;
  int current_entry_index =
      0; // -1 saved positions, >0 that exit zone, 0 where the scene puts the player
  int day = 1;
  float day_time = 6.0f;  // hour of the day, 0 to below 24
  float play_time = 0.0f; // real seconds of unpaused play
  bool new_day = true;    // a day began whose start-of-day step has not run yet
  float master_volume = 1.0f;
  float music_volume = 1.0f;
  float sfx_volume = 1.0f;

  engine::Dictionary<int, std::shared_ptr<PlayerCharacterData>> player_characters;
  engine::Dictionary<std::string, std::shared_ptr<InventoryData>> inventories;
  engine::Dictionary<std::string, int> unique_ids;                        // custom ints
  engine::Dictionary<std::string, float> unique_floats;                   // custom floats
  engine::Dictionary<std::string, engine::NullableString> unique_strings; // custom strings
  engine::Dictionary<std::string, int> removed_objects; // scene-placed objects gone: 1
  engine::Dictionary<std::string, int> hidden_objects;  // 1 hidden, 0 shown
  engine::Dictionary<std::string, std::shared_ptr<DroppedItemData>> dropped_items;
  engine::Dictionary<std::string, std::shared_ptr<BuiltConstructionData>> built_constructions;
  engine::Dictionary<std::string, std::shared_ptr<SowedPlantData>> sowed_plants;
  engine::Dictionary<std::string, std::shared_ptr<TrainedCharacterData>> trained_characters;
  engine::Dictionary<std::string, std::shared_ptr<SpawnedData>> spawned_objects;
  engine::Dictionary<std::string, std::shared_ptr<SceneObjectData>> scene_objects;
  engine::Dictionary<std::string, std::shared_ptr<RegrowthData>> world_regrowth;

  // A blank record, as the reader fills one.
  PlayerData() = default;
  // A new game under `name`: day 1 at 06:00, this version, now.
  explicit PlayerData(const std::string& name);

  // Repairs a record read from a file (run after every load).
  void FixData();

  // A number no other record of this run has had (a copy gets its own), so
  // that a cache of what it found in a record can tell when another record
  // took its place, even at the same address.
  uint64_t Serial() const { return serial_.value; }

  // ---- run-time objects ----
  std::shared_ptr<DroppedItemData> AddDroppedItem(const std::string& item_id,
                                                  const std::string& scene, const Vector3Data& pos,
                                                  int quantity, float durability);
  std::shared_ptr<DroppedItemData> AddDroppedItem(const std::string& item_id,
                                                  const std::string& scene, const Vector3Data& pos,
                                                  int quantity, float durability,
                                                  const std::string& uid);
  void RemoveDroppedItem(const std::string& uid);
  std::shared_ptr<DroppedItemData> GetDroppedItem(const std::string& uid) const;

  std::shared_ptr<BuiltConstructionData>
  AddConstruction(const std::string& construct_id, const std::string& scene, const Vector3Data& pos,
                  const QuaternionData& rot, float durability);
  void RemoveConstruction(const std::string& uid);
  std::shared_ptr<BuiltConstructionData> GetConstructed(const std::string& uid) const;

  std::shared_ptr<SowedPlantData> AddPlant(const std::string& plant_id, const std::string& scene,
                                           const Vector3Data& pos, const QuaternionData& rot,
                                           int stage);
  void GrowPlant(const std::string& plant_uid, int stage);
  void RemovePlant(const std::string& uid);
  std::shared_ptr<SowedPlantData> GetSowedPlant(const std::string& uid) const;

  std::shared_ptr<TrainedCharacterData> AddCharacter(const std::string& character_id,
                                                     const std::string& scene,
                                                     const Vector3Data& pos,
                                                     const QuaternionData& rot);
  void RemoveCharacter(const std::string& uid);
  std::shared_ptr<TrainedCharacterData> GetCharacter(const std::string& uid) const;
  // Moves a trained creature, or records the position of a scene-placed one.
  void SetCharacterPosition(const std::string& uid, const std::string& scene,
                            const Vector3Data& pos, const QuaternionData& rot);

  // The entry under uid for this scene; a new one (replacing another scene's)
  // otherwise; none for an empty uid.
  std::shared_ptr<SceneObjectData> GetOrCreateSceneObject(const std::string& uid,
                                                          const std::string& scene);
  std::shared_ptr<SceneObjectData> GetSceneObject(const std::string& uid) const;

  std::shared_ptr<SpawnedData> AddSpawnedObject(const std::string& id, const std::string& scene,
                                                const Vector3Data& pos, const QuaternionData& rot,
                                                float scale);
  void RemoveSpawnedObject(const std::string& uid);
  std::shared_ptr<SpawnedData> GetSpawnedObject(const std::string& uid) const;

  void AddWorldRegrowth(const std::string& uid, std::shared_ptr<RegrowthData> data);
  void RemoveWorldRegrowth(const std::string& uid);
  std::shared_ptr<RegrowthData> GetWorldRegrowth(const std::string& uid) const;
  bool HasWorldRegrowth(const std::string& uid) const;

  // ---- scene-placed objects ----
  void RemoveObject(const std::string& uid);
  void ClearRemovedObject(const std::string& uid);
  bool IsObjectRemoved(const std::string& uid) const;
  void HideObject(const std::string& uid);
  void ShowObject(const std::string& uid);
  bool IsObjectHidden(const std::string& uid) const;
  bool HasHiddenState(const std::string& uid) const; // hidden or shown was ever recorded

  // ---- custom values (an empty key is ignored) ----
  void SetCustomInt(const std::string& key, int val);
  void SetCustomFloat(const std::string& key, float val);
  void SetCustomString(const std::string& key, const std::string& val);
  int GetCustomInt(const std::string& key) const;
  float GetCustomFloat(const std::string& key) const;
  std::string GetCustomString(const std::string& key) const;
  bool HasCustomInt(const std::string& key) const;
  bool HasCustomFloat(const std::string& key) const;
  bool HasCustomString(const std::string& key) const;
  void RemoveCustomInt(const std::string& key);
  void RemoveCustomFloat(const std::string& key);
  void RemoveCustomString(const std::string& key);
  void RemoveAllCustom(const std::string& key);

  // ---- inventories ----
  // Exchanges two slot contents by reference; a bag never goes into a bag.
  void SwapInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2,
                          int slot2);
  // Moves the whole stack of slot1 onto slot2 when both hold the same item.
  void CombineInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2,
                             int slot2);
  // The inventory under the identifier, created with this type when absent;
  // none for an empty identifier.
  std::shared_ptr<InventoryData> GetInventory(InventoryType type, const std::string& inventory_uid);
  std::shared_ptr<InventoryData> GetInventory(InventoryType type, int player_id);
  std::shared_ptr<InventoryData> GetEquipInventory(InventoryType type, int player_id);
  bool HasInventory(const std::string& inventory_uid) const;
  bool HasInventory(int player_id) const;
  bool HasEquipInventory(int player_id) const;

  // ---- players ----
  // The player's record, created on first use.
  PlayerCharacterData* GetPlayerCharacter(int player_id);
  static std::string GetPlayerUID(int player_id);      // "player_" + id
  static std::string GetPlayerEquipUID(int player_id); // "player_equip_" + id

  // ---- state ----
  bool IsWorldGenerated() const { return world_seed != 0; }
  bool IsNewGame() const { return play_time < 0.0001f; }
  // Game hours since the start of day 1.
  float GetTotalTime() const { return day_time + static_cast<float>(day - 1) * 24.0f; }
  bool IsVersionValid() const;
  // Saves this record under the loaded name; false when it was not written.
  bool Save();

  // ---- the current record (process-wide) ----
  static PlayerData* Get();
  // Writes `data` to filename.furrowkin, makes it current under that name and
  // records the name as the last save. False (logged) when the name is not a
  // save name or the file cannot be written: then nothing changes.
  static bool Save(const std::string& filename, std::shared_ptr<PlayerData> data);
  static bool Save(const std::string& filename, PlayerData* data);
  static void SetLastSave(const std::string& filename);
  static std::string GetLastSave();
  static bool HasLastSave();
  static bool HasSave(const std::string& filename);
  static PlayerData* NewGame();
  static PlayerData* NewGame(const std::string& filename);
  // Reads the save unless a record of that name is current; none when the
  // file is missing or unreadable.
  static PlayerData* Load(const std::string& filename);
  static PlayerData* LoadLast();
  // Reads the save into a new current record. When the file cannot be read
  // the current record (and the name it belongs to) stays as it was and the
  // answer is false.
  static bool LoadReplacing(const std::string& filename);
  // The current record, else the save, else a new game under that name.
  static PlayerData* AutoLoad(const std::string& filename);
  static void Unload();
  static void Delete(const std::string& filename);
  static bool IsLoaded();
  // The save name the current record belongs to ("" when none).
  static const std::string& GetFileLoaded();

  FK_REFLECT(PlayerData)
  FK_FIELD(filename)
  FK_FIELD(version)
  FK_FIELD(last_save)
  FK_FIELD(world_seed)
  FK_FIELD(current_scene)
  FK_FIELD(current_entry_index)
  FK_FIELD(day)
  FK_FIELD(day_time)
  FK_FIELD(play_time)
  FK_FIELD(new_day)
  FK_FIELD(master_volume)
  FK_FIELD(music_volume)
  FK_FIELD(sfx_volume)
  FK_FIELD(player_characters)
  FK_FIELD(inventories)
  FK_FIELD(unique_ids)
  FK_FIELD(unique_floats)
  FK_FIELD(unique_strings)
  FK_FIELD(removed_objects)
  FK_FIELD(hidden_objects)
  FK_FIELD(dropped_items)
  FK_FIELD(built_constructions)
  FK_FIELD(sowed_plants)
  FK_FIELD(trained_characters)
  FK_FIELD(spawned_objects)
  FK_FIELD(scene_objects)
  FK_FIELD(world_regrowth)
  FK_REFLECT_END

private:
  struct SerialNumber {
    uint64_t value = Next();
    SerialNumber() = default;
    SerialNumber(const SerialNumber&) : value(Next()) {}
    SerialNumber& operator=(const SerialNumber&) {
      value = Next();
      return *this;
    }
    static uint64_t Next();
  };
  SerialNumber serial_;
};

} // namespace Furrowkin
