#pragma once
// Keeps a spot of the world stocked: every `spawn_interval` game hours it
// makes one object of a kind picked at random from `spawn_data`, at a random
// point within `spawn_radius` whose ground belongs to `valid_floor_layer`,
// unless `spawn_max` objects of its kinds already stand within
// `spawn_max_radius`. Its timer is kept in the record under
// "<uid>_timer", so it runs on across saves; a spawner without an
// identifier starts from 0 whenever its scene loads.
//
// A kind is any definition that makes a world object: a creature (a wild
// rabbit, recorded as a trained creature), an item, a plant, a construction
// or a spawn kind.

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/physics/layers.h"

#include "engine/core/component.h"

#include <string>
#include <vector>

namespace Furrowkin {

class SData;
class UniqueID;

class Spawner : public engine::Component {
public:
  // ---- settings ----
  float spawn_interval = 8.0f; // game hours between attempts
  float spawn_radius = 10.0f;
  int spawn_max = 1;
  float spawn_max_radius = 10.0f;
  int valid_floor_layer = 1 << engine::Layers::kFloor;
  std::vector<const SData*> spawn_data;

  FK_REFLECT(Spawner)
  FK_FIELD(spawn_interval)
  FK_FIELD(spawn_radius)
  FK_FIELD(spawn_max)
  FK_FIELD(spawn_max_radius)
  FK_FIELD(valid_floor_layer)
  FK_FIELD(spawn_data)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void Update() override;

  void SpawnIfNotMax();
  // One object of a random kind at a random valid point; nothing when the
  // point's ground is not valid floor.
  void Spawn();
  bool IsFull() const { return CountObjectsInRange() >= spawn_max; }
  int CountObjectsInRange() const;
  std::string GetTimerUID() const;

  // ---- run-time state ----
  float spawn_timer = 0.0f;
  engine::Handle<UniqueID> unique_id;
};

} // namespace Furrowkin
