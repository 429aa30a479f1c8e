#pragma once
// A crop or any growing plant, at one of its growth stages.
//
// Each stage of a crop is its own template (the crop's growth stage
// templates) carrying a Plant with that stage's settings; growing to the
// next stage writes the stage into the sowed-plant record, destroys this
// object and creates the next stage's template in its place under the same
// identifier. A stage grows after `grow_time` (game hours or game days) and,
// when it names a fruit, bears one after `fruit_grow_time`; both usually need
// water, which the plant takes from itself or from the soil tile under it
// and uses up when it grows or fruits.
//
// Everything a plant knows outlives it in the world-state record, under its
// identifier: the sowed-plant entry (crop, scene, pose, stage) and the custom
// values "grow_time" (the mark growth is counted from), "water" and "fruit".
// Plants never wither: one dies only when its hit points are killed (an
// action, a harvest of a crop that dies with it, damage, livestock eating it).

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"
#include "game/data/data_enums.h"
#include "game/data/plant_data.h"
#include "game/world/craftable.h"
#include "game/world/selectable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Template;
class Transform;
} // namespace engine

namespace Furrowkin {

class Buildable;
class Destructible;
class GroupData;
class ItemData;
class PlantData;
class PlayerCharacter;
class Selectable;
class Soil;
class SowedPlantData;
class UniqueID;
class Zone;

class Plant : public Craftable {
public:
  // ---- settings (each stage template sets its own) ----
  const PlantData* data = nullptr;
  int growth_stage = 0; // index in data's stage templates, 0 first
  TimeType time_type = TimeType::GameDays;
  float grow_time = 8.0f; // until the next stage, in days or game hours
  bool grow_require_water = true;
  bool regrow_on_death = false; // a stage-0 plant of the crop takes its place when it dies
  float soil_range = 1.0f;      // the soil tile is looked for within this radius

  const ItemData* fruit = nullptr; // none: this stage never fruits
  float fruit_grow_time = 0.0f;    // in the unit of time_type
  bool fruit_require_water = true;
  engine::Handle<engine::GameObject> fruit_model; // shown while carrying a fruit
  bool death_on_harvest = false;

  const engine::Template* gather_fx = nullptr;
  std::string gather_audio; // sound path

  FK_REFLECT_DERIVED(Plant, Craftable)
  FK_FIELD(data)
  FK_FIELD(growth_stage)
  FK_FIELD(time_type)
  FK_FIELD(grow_time)
  FK_FIELD(grow_require_water)
  FK_FIELD(regrow_on_death)
  FK_FIELD(soil_range)
  FK_FIELD(fruit)
  FK_FIELD(fruit_grow_time)
  FK_FIELD(fruit_require_water)
  FK_FIELD(fruit_model)
  FK_FIELD(death_on_harvest)
  FK_FIELD(gather_fx)
  FK_FIELD(gather_audio)
  FK_REFLECT_END

  // ---- run-time state ----
  bool was_spawned = false; // created by code or restored from the record
  engine::Handle<Selectable> selectable;
  engine::Handle<Buildable> buildable;
  engine::Handle<Destructible> destruct;
  engine::Handle<UniqueID> unique_id;
  engine::Handle<Soil> soil;
  int nb_stages = 1;
  bool has_fruit = false;
  float update_timer = 0.0f; // where in its first half second the plant starts

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  const CraftData* GetCraftData() const override;

  // ---- growing ----
  void GrowPlant();
  // Replaces this plant by the crop's stage `grow_stage` (nothing for a stage
  // the crop does not have). GrowPlant(0) cuts a plant back.
  void GrowPlant(int grow_stage);
  void GrowFruit();
  // Where the fruit hangs (the plant's position without a fruit model).
  glm::vec3 GetFruitPosition() const;
  // The fruit was taken (ActionHarvest::Harvest hands it over): it goes, the
  // plant dies when it dies on harvest, and the gather sound and effect play.
  void OnHarvested();
  void RemoveFruit();
  void Water();
  void RemoveWater();
  void RefreshFruitModel();
  void ResetGrowTime();
  bool GrowTimeFinished() const;
  bool FruitGrowTimeFinished() const;
  void Kill();
  void KillNoLoot();

  // ---- state ----
  bool HasFruit() const { return has_fruit; }
  bool HasWater() const;
  bool IsFullyGrown() const { return growth_stage + 1 >= nb_stages; }
  // Alive and not a placement preview.
  bool IsBuilt() const;
  bool IsDead() const;
  bool HasUID() const;
  float GetGrowTime() const; // the stored mark, 0 when none
  std::string GetUID() const;
  std::string GetSubUID(const std::string& tag) const;
  bool HasGroup(const GroupData* group) const;
  // This plant's sowed-plant record, or none (a scene-placed plant).
  std::shared_ptr<SowedPlantData> SaveData() const;

  // ---- look-ups (built plants only, strictly closer than the range) ----
  static Plant* GetNearest(glm::vec3 pos, float range);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const PlantData* data, glm::vec3 pos, float range);
  static int CountInRegion(const PlantData* data, const Zone* zone);
  static Plant* GetByUID(const std::string& uid);
  static std::vector<Plant*> GetAllOf(const PlantData* data);
  static const std::vector<Plant*>& GetAll() { return plant_list.All(); }

  // ---- making plants ----
  // Re-creates the sowed plant recorded under `uid` when it belongs to the
  // current scene; nullptr otherwise.
  static Plant* Spawn(const std::string& uid, engine::Transform* parent);
  // A placement preview of the crop's stage (a stage outside the crop's
  // templates makes its fallback template with that template's own stage).
  static Plant* CreateBuildMode(const PlantData* data, glm::vec3 pos, int stage);
  // A sown plant, recorded at once.
  static Plant* Create(const PlantData* data, glm::vec3 pos, int stage);
  static Plant* Create(const PlantData* data, glm::vec3 pos, glm::quat rot, int stage);

private:
  void SlowUpdate();
  void OnBuild();
  void OnDeath();
  float CurrentMark() const;
  bool TimeFinished(float interval) const;
  bool IsPaused() const;

  bool death_handled_ = false; // its destroy event came already

  static inline engine::InstanceList<Plant> plant_list;

public:
  // Class-wide: a plant of that crop died or was destroyed (each player
  // counts it).
  static inline engine::Event<const PlantData*> onAnyDeath;
};

} // namespace Furrowkin
