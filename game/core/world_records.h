#pragma once
// The saved entries of the world-state record: objects made at run time
// (dropped items, built constructions, sown plants, trained creatures,
// spawned objects), moved scene objects and pending regrowth, with the two
// value types they use for positions and rotations. Each is a plain record;
// its fields, in declared order, are what a save file holds.

#include "engine/core/reflect.h"
#include "engine/serial/nullable_string.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Furrowkin {

// A saved 3D vector; converts both ways to the engine's vector.
struct Vector3Data {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3Data() = default;
  Vector3Data(float x, float y, float z) : x(x), y(y), z(z) {}
  Vector3Data(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  operator glm::vec3() const { return glm::vec3(x, y, z); }
  // "[x, y, z]"
  std::string ToString() const;

  FK_REFLECT(Vector3Data)
  FK_FIELD(x)
  FK_FIELD(y)
  FK_FIELD(z)
  FK_REFLECT_END
};

// A saved rotation; converts both ways to the engine's quaternion.
struct QuaternionData {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  QuaternionData() = default;
  QuaternionData(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  QuaternionData(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  operator glm::quat() const { return glm::quat(w, x, y, z); }
  // "[x, y, z, w]"
  std::string ToString() const;

  FK_REFLECT(QuaternionData)
  FK_FIELD(x)
  FK_FIELD(y)
  FK_FIELD(z)
  FK_FIELD(w)
  FK_REFLECT_END
};

// An item lying in the world that was dropped or created at run time.
class DroppedItemData {
public:
  engine::NullableString uid;
  engine::NullableString item_id; // an ItemData id
  engine::NullableString scene;
  Vector3Data pos;
  int quantity = 0;
  float durability = 0.0f; // in the unit of the item's durability type

  FK_REFLECT(DroppedItemData)
  FK_FIELD(uid)
  FK_FIELD(item_id)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(quantity)
  FK_FIELD(durability)
  FK_REFLECT_END
};

// A construction built at run time.
class BuiltConstructionData {
public:
  engine::NullableString uid;
  engine::NullableString construction_id; // a ConstructionData id
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;
  float durability = 0.0f;

  FK_REFLECT(BuiltConstructionData)
  FK_FIELD(uid)
  FK_FIELD(construction_id)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_FIELD(durability)
  FK_REFLECT_END
};

// A plant sown or re-staged at run time.
class SowedPlantData {
public:
  engine::NullableString uid;
  engine::NullableString plant_id; // a PlantData id
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;
  int growth_stage = 0; // index of the plant's stage, 0 first

  FK_REFLECT(SowedPlantData)
  FK_FIELD(uid)
  FK_FIELD(plant_id)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_FIELD(growth_stage)
  FK_REFLECT_END
};

// A creature created at run time: placed from an item, grown up or tamed.
class TrainedCharacterData {
public:
  engine::NullableString uid;
  engine::NullableString character_id; // a CharacterData id
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;

  FK_REFLECT(TrainedCharacterData)
  FK_FIELD(uid)
  FK_FIELD(character_id)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_REFLECT_END
};

// An object created by a spawner. The definition id comes before uid.
class SpawnedData {
public:
  engine::NullableString id; // a SpawnData id
  engine::NullableString uid;
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;
  float scale = 1.0f; // uniform scale of the object

  FK_REFLECT(SpawnedData)
  FK_FIELD(id)
  FK_FIELD(uid)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_FIELD(scale)
  FK_REFLECT_END
};

// Saved position and rotation of a scene-placed creature that moves.
class SceneObjectData {
public:
  engine::NullableString uid;
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;

  FK_REFLECT(SceneObjectData)
  FK_FIELD(uid)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_REFLECT_END
};

// A destroyed resource waiting to grow back. The definition id comes before uid.
class RegrowthData {
public:
  engine::NullableString data_id; // the CraftData or SpawnData to re-create
  engine::NullableString uid;
  engine::NullableString scene;
  Vector3Data pos;
  QuaternionData rot;
  int layer = 0; // ground layer mask used to re-place it
  float scale = 1.0f;
  float time = 0.0f;        // game hours left until it grows back
  float probability = 1.0f; // chance, 0..1, that it grows back when the time runs out

  FK_REFLECT(RegrowthData)
  FK_FIELD(data_id)
  FK_FIELD(uid)
  FK_FIELD(scene)
  FK_FIELD(pos)
  FK_FIELD(rot)
  FK_FIELD(layer)
  FK_FIELD(scale)
  FK_FIELD(time)
  FK_FIELD(probability)
  FK_REFLECT_END
};

} // namespace Furrowkin
