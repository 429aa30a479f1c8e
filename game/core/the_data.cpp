#include "game/core/the_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/blueprint.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/core/asset_data.h"
#include "game/core/game_data.h"
#include "game/core/the_game.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/content_check.h"
#include "game/data/craft_data.h"
#include "game/data/item_data.h"
#include "game/data/level_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"

namespace Furrowkin {

FK_COMPONENT(TheData)
FK_ASSET(GameData)
FK_ASSET(AssetData)

// A stopped clock loads (the test content uses one) but ships no game: days
// would never pass.
[[maybe_unused]] const bool kGameDataRule = RegisterContentRule(
    {"GameData", [](std::vector<engine::ContentProblem>& problems) {
       for (const GameData* data : engine::AssetDatabase::GetAll<GameData>())
         if (data->game_time_mult <= 0.0f)
           problems.push_back(DefinitionProblem(
               *data, "game_time_mult",
               "expected more than 0 game hours per real hour (at 0 days never pass)"));
     }});

namespace {

// True when some live object holds a component of the registered class
// `type_name` (derived classes included).
bool SceneHasComponent(const engine::TypeInfo& type) {
  for (engine::GameObject* object : engine::World::Get().AllObjects()) {
    if (object->IsDestroying()) continue;
    for (engine::Component* component : object->Components())
      if (!component->IsDestroying() && type.is_component && type.is_component(component))
        return true;
  }
  return false;
}

// The root object name of a template, for the check when its class is not
// part of this build yet.
bool SceneHasObjectNamed(const std::string& name) {
  for (engine::GameObject* object : engine::World::Get().AllObjects())
    if (!object->IsDestroying() && object->name() == name) return true;
  return false;
}

} // namespace

void TheData::Awake() {
  instance_ = engine::Handle<TheData>(this);
  LoadCatalogues(load_folder);

  const AssetData& prefabs = assets ? *assets : AssetData::Get();
  EnsureSceneHas("TheUI", TheGame::IsMobile() ? prefabs.ui_canvas_mobile : prefabs.ui_canvas);
  EnsureSceneHas("TheAudio", prefabs.audio_manager);
  EnsureSceneHas("ActionSelector", prefabs.action_selector);
}

void TheData::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

TheData* TheData::Get() {
  if (TheData* registry = instance_.Get()) return registry;
  TheData* found = engine::GameObject::FindObjectOfType<TheData>();
  if (found) instance_ = engine::Handle<TheData>(found);
  return found;
}

void TheData::LoadCatalogues(const std::string& folder) {
  engine::AssetDatabase::EnsureLoaded();
  // Each loader empties its catalogue first, so every scene gets one copy of
  // each definition however many scenes were loaded before.
  CraftData::Load(folder);
  ItemData::Load(folder);
  ConstructionData::Load(folder);
  PlantData::Load(folder);
  CharacterData::Load(folder);
  SpawnData::Load(folder);
  LevelData::Load(folder);
}

void TheData::EnsureSceneHas(const char* type_name, const engine::Template* prefab) {
  const engine::TypeInfo* type = engine::TypeRegistry::FindComponent(type_name);
  if (type ? SceneHasComponent(*type) : false) return;
  if (!prefab) {
    engine::LogWarning(std::string("The scene has no ") + type_name +
                       " and the asset data names no template for one");
    return;
  }
  // Until the class exists the template's root can only be recognised by name.
  const auto& nodes = prefab->blueprint().nodes();
  if (!type && !nodes.empty() && SceneHasObjectNamed(nodes.front().name)) return;
  prefab->Instantiate();
}

const GameData& GameData::Get() {
  static const GameData defaults;
  TheData* registry = TheData::Get();
  return registry && registry->data ? *registry->data : defaults;
}

const AssetData& AssetData::Get() {
  static const AssetData empty;
  TheData* registry = TheData::Get();
  return registry && registry->assets ? *registry->assets : empty;
}

} // namespace Furrowkin
