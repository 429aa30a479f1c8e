#include "game/creatures/regrowth.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "game/core/physics_tool.h"
#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/scene_restorers.h"
#include "game/core/unique_id.h"
#include "game/creatures/character.h"
#include "game/creatures/random_point.h"
#include "game/creatures/spawnable.h"
#include "game/crops/plant.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/craft_data.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"
#include "game/world/construction.h"
#include "game/world/craftable.h"
#include "game/world/destructible.h"
#include "game/world/item.h"
#include "game/world/s_object.h"

#include <cmath>

namespace Furrowkin {

FK_COMPONENT(Regrowth)

namespace {
constexpr int kPositionAttempts = 10;

// The controller hands over each record of this scene whose time is over,
// and deletes it afterwards, grown or not.
FK_SCENE_RESTORER(
    Regrowth, "Regrowth",
    [](const std::string& uid, engine::Transform*) {
      const PlayerData* record = PlayerData::Get();
      if (std::shared_ptr<RegrowthData> data = record ? record->GetWorldRegrowth(uid) : nullptr)
        Regrowth::SpawnRegrowth(*data);
    },
    nullptr);
} // namespace

void Regrowth::Awake() {
  engine::GameObject& object = gameObject();
  unique_id = engine::Handle<UniqueID>(object.GetComponent<UniqueID>());
  sobject = engine::Handle<SObject>(object.GetComponent<SObject>());
  destruct = engine::Handle<Destructible>(object.GetComponent<Destructible>());
  item = engine::Handle<Item>(object.GetComponent<Item>());
  if (type != RegrowthType::OnDeath) return;
  if (Destructible* destructible = destruct.Get())
    destructible->onDeath.AddListener(this, [this] { CreateRegrowth(); });
  if (Item* taken = item.Get()) taken->onDestroy.AddListener(this, [this] { CreateRegrowth(); });
}

void Regrowth::Start() {
  if (type == RegrowthType::OnCreate) CreateRegrowth();
}

void Regrowth::CreateRegrowth() {
  const IdData* kind = spawn_data;
  if (!kind) {
    const SObject* object = sobject.Get();
    kind = object ? object->GetData() : nullptr;
  }
  UniqueID* id = unique_id.Get();
  PlayerData* record = PlayerData::Get();
  if (!kind || !id || !id->HasUID() || !record || record->HasWorldRegrowth(id->unique_id)) return;

  glm::vec3 pos = transform().Position();
  if (CountKindInRange(kind, pos, range) >= max) return;
  glm::vec3 place = FindPosition();
  if (!IsPositionValid(place)) return;

  glm::quat rot = transform().Rotation();
  if (random_rotation) {
    float pitch = std::fabs(engine::mathf::EulerAngles(rot).x);
    rot = engine::mathf::Euler(pitch, engine::Random::Range(0.0f, 360.0f), 0.0f);
  }
  float scale = random_scale ? engine::Random::Range(0.75f, 1.25f) : 1.0f;
  CreateRegrowthData(id->unique_id, kind->id, SceneNav::GetCurrentScene(), place, rot, valid_floor,
                     scale, duration, probability);
}

glm::vec3 Regrowth::FindPosition() const {
  glm::vec3 origin = transform().Position();
  glm::vec3 point = origin;
  for (int i = 0; i < kPositionAttempts; ++i) {
    point = RandomPointAround(origin, range);
    point.y = FindYPosition(point).y;
    if (IsPositionValid(point)) return point;
  }
  return point;
}

glm::vec3 Regrowth::FindYPosition(glm::vec3 pos) const {
  glm::vec3 ground(0.0f);
  if (PhysicsTool::FindGroundPosition(pos + glm::vec3(0.0f, 10.0f, 0.0f), 20.0f, valid_floor,
                                      ground))
    return glm::vec3(pos.x, ground.y, pos.z);
  return pos;
}

bool Regrowth::IsPositionValid(glm::vec3 pos) const {
  glm::vec3 ground(0.0f);
  return PhysicsTool::FindGroundPosition(pos + glm::vec3(0.0f, 0.5f, 0.0f), 1.0f, valid_floor,
                                         ground);
}

std::shared_ptr<RegrowthData> Regrowth::CreateRegrowthData(const std::string& uid,
                                                           const std::string& id,
                                                           const std::string& scene, glm::vec3 pos,
                                                           glm::quat rot, int layer, float scale,
                                                           float duration, float probability) {
  auto data = std::make_shared<RegrowthData>();
  data->data_id = id;
  data->uid = uid;
  data->scene = scene;
  data->pos = pos;
  data->rot = rot;
  data->layer = layer;
  data->scale = scale;
  data->time = duration;
  data->probability = probability;
  if (PlayerData* record = PlayerData::Get()) record->AddWorldRegrowth(uid, data);
  return data;
}

engine::GameObject* Regrowth::SpawnRegrowth(const RegrowthData& data) {
  glm::vec3 ground(0.0f);
  if (!PhysicsTool::FindGroundPosition(data.pos, 10.0f, data.layer, ground)) return nullptr;
  // A draw in [0, 1): a probability of 1 always grows back.
  double roll = static_cast<double>(engine::Random::Next32()) / 4294967296.0;
  if (roll >= static_cast<double>(data.probability)) return nullptr;
  if (data.scene != SceneNav::GetCurrentScene()) return nullptr;
  if (const CraftData* craft = CraftData::Get(data.data_id)) {
    engine::GameObject* object = Craftable::Create(craft, data.pos);
    if (object) {
      object->transform().SetRotation(data.rot);
      object->transform().SetLocalScale(object->transform().LocalScale() * data.scale);
    }
    return object;
  }
  if (const SpawnData* spawn = SpawnData::Get(data.data_id))
    return Spawnable::Create(spawn, data.pos, data.rot, data.scale);
  return nullptr;
}

int Regrowth::CountKindInRange(const IdData* kind, glm::vec3 pos, float range) {
  if (auto* creature = dynamic_cast<const CharacterData*>(kind))
    return Character::CountInRange(creature, pos, range);
  if (auto* plant = dynamic_cast<const PlantData*>(kind))
    return Plant::CountInRange(plant, pos, range);
  if (auto* construction = dynamic_cast<const ConstructionData*>(kind))
    return Construction::CountInRange(construction, pos, range);
  if (auto* loose = dynamic_cast<const ItemData*>(kind))
    return Item::CountInRange(loose, pos, range);
  if (auto* spawn = dynamic_cast<const SpawnData*>(kind))
    return Spawnable::CountInRange(spawn, pos, range);
  return 0;
}

} // namespace Furrowkin
