#pragma once
// A furnace: an item put in (iron ore) turns into another (an iron bar)
// after `duration` game hours, up to `quantity_max` at a time, and the
// result appears at `spawn_point`. The batch is kept under the object's
// identifier (+ "_item", "_timer", "_duration", "_quantity", and "_time",
// the game time the timer was last counted), so a reload resumes it and the
// game time spent away counts toward it.

#include "engine/content/template.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Template;
} // namespace engine

namespace Furrowkin {

class ItemData;
class Selectable;
class UniqueID;

class Furnace : public engine::Component {
public:
  // Within this distance of the camera's target its sounds play.
  static constexpr float kSoundRange = 10.0f;

  // ---- settings ----
  engine::Handle<engine::GameObject> spawn_point; // where results appear
  int quantity_max = 1;
  engine::Handle<engine::GameObject> active_fx; // shown while working
  std::string put_audio;
  std::string finish_audio;
  const engine::Template* progress_prefab = nullptr; // a progress ring over the furnace

  FK_REFLECT(Furnace)
  FK_FIELD(spawn_point)
  FK_FIELD(quantity_max)
  FK_FIELD(active_fx)
  FK_FIELD(put_audio)
  FK_FIELD(finish_audio)
  FK_FIELD(progress_prefab)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<Selectable> select;
  engine::Handle<UniqueID> unique_id;
  engine::Handle<engine::Animator> animator;
  const ItemData* prev_item = nullptr;    // what was put in
  const ItemData* current_item = nullptr; // what will come out
  int current_quantity = 0;
  float timer = 0.0f;    // game hours spent on the batch
  float duration = 0.0f; // game hours the batch takes
  engine::Handle<engine::GameObject> progress;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts (or adds to) a batch of `create`; the amount accepted, 0 when
  // refused (another result under way, nothing offered, or full).
  int PutItem(const ItemData* item, const ItemData* create, float duration, int quantity);
  void FinishItem();
  bool HasItem() const { return current_item != nullptr; }
  int CountItemSpace() const { return quantity_max - current_quantity; }
  // 0..1 of the batch under way.
  float GetProgress() const;

  std::string GetUID() const;
  bool HasUID() const { return !GetUID().empty(); }
  std::string GetItemUID() const { return SubUID("_item"); }
  std::string GetTimerUID() const { return SubUID("_timer"); }
  std::string GetDurationUID() const { return SubUID("_duration"); }
  std::string GetQuantityUID() const { return SubUID("_quantity"); }
  std::string GetTimeUID() const { return SubUID("_time"); }

  static Furnace* GetNearestInRange(glm::vec3 pos, float range);
  static const std::vector<Furnace*>& GetAll() { return furnace_list.All(); }

private:
  std::string SubUID(const char* suffix) const;
  void StoreBatch();
  void ShowActive(bool active);
  void CreateProgress();
  void RemoveProgress();
  static inline engine::InstanceList<Furnace> furnace_list;
};

} // namespace Furrowkin
