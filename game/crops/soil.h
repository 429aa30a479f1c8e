#pragma once
// A tilled soil tile: the ground a crop stands on, which holds water for it.
//
// The tile is a construction made by the hoe; its watered state lives in the
// world-state record under the tile's identifier ("water": 1 watered, 0
// dry), so a save at any moment keeps it. Nothing dries a tile over time:
// the plant on it uses the water when it grows or bears fruit. Rain and
// sprinklers water dry tiles every half second, and the renderer shows the
// watered material while the tile is wet.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/instance_list.h"
#include "engine/core/reflect.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace Furrowkin {

class UniqueID;

class Soil : public engine::Component {
public:
  // ---- settings ----
  engine::Handle<engine::MeshRenderer> mesh; // the renderer whose material shows the state
  engine::Material* watered_mat = nullptr;   // shown while watered

  FK_REFLECT(Soil)
  FK_FIELD(mesh)
  FK_FIELD(watered_mat)
  FK_REFLECT_END

  // ---- run-time state ----
  engine::Handle<UniqueID> unique_id;
  engine::Material* original_mat = nullptr; // the renderer's material when created
  bool watered = false;                     // the state last shown
  float update_timer = 0.0f;

  // ---- lifecycle ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- water (kept in the record, set unconditionally) ----
  void Water();
  void RemoveWater();
  bool IsWatered() const;
  // Waters the nearest built plant closer than 1 to the tile.
  void WaterPlant();

  // The identifier + "_" + tag; "" without an identifier.
  std::string GetSubUID(const std::string& tag) const;

  // ---- look-ups ----
  // The nearest tile strictly closer than `range`, built or not.
  static Soil* GetNearest(glm::vec3 pos, float range);
  static const std::vector<Soil*>& GetAll() { return soil_list.All(); }

private:
  void SlowUpdate();
  void ShowState(bool is_watered);

  static inline engine::InstanceList<Soil> soil_list;
};

} // namespace Furrowkin
