#include "game/data/content_check.h"

#include "game/data/attribute_data.h"
#include "game/data/bonus_effect_data.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/level_data.h"
#include "game/data/loot_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"

#include "engine/content/asset_database.h"
#include "engine/content/blueprint.h"
#include "engine/content/scene.h"
#include "engine/content/template.h"
#include "engine/core/type_registry.h"
#include "engine/render/image.h"
#include "engine/render/model_clips.h"
#include "engine/render/model_loader.h"

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <system_error>

namespace Furrowkin {

namespace fs = std::filesystem;

namespace {

bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> endings) {
  for (std::string_view e : endings) {
    if (text.size() < e.size()) continue;
    std::string_view tail = text.substr(text.size() - e.size());
    bool same = true;
    for (size_t i = 0; i < e.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(tail[i])) == e[i];
    if (same) return true;
  }
  return false;
}

std::vector<ContentRule>& ContentRules() {
  static std::vector<ContentRule> rules;
  return rules;
}

bool IsPicturePath(std::string_view text) {
  return EndsWithAny(text, {".png", ".jpg", ".jpeg", ".tga", ".bmp"});
}
bool IsModelPath(std::string_view text) {
  return EndsWithAny(text, {".gltf", ".glb"});
}

class Checker {
public:
  // Kept in the order the checks ran; one asset may appear several times.
  std::vector<engine::ContentProblem> problems;

  // The last value is the warning flag: false here, true in Warning.
  void Problem(const engine::Asset& asset, std::string field, std::string message) {
    problems.push_back({FileName(asset), std::move(field), std::move(message), false});
  }
  void Warning(const engine::Asset& asset, std::string field, std::string message) {
    problems.push_back({FileName(asset), std::move(field), std::move(message), true});
  }

  // The path is relative to the content folder, with forward slashes on every platform. When that
  // path cannot be formed or comes out empty, the asset path plus ".json" is used, so a message
  // still names a file.
  static std::string FileName(const engine::Asset& asset) {
    std::error_code ec;
    fs::path rel =
        fs::relative(engine::AssetDatabase::FileOf(asset), engine::AssetDatabase::Folder(), ec);
    return ec || rel.empty() ? asset.asset_path() + ".json" : rel.generic_string();
  }

  // A sound (or any other file) named by path must be a file of the content
  // folder; pictures and models are decoded by CheckNamedFiles.
  void CheckFile(const engine::Asset& asset, const char* field, const std::string& path) {
    if (path.empty() || IsPicturePath(path) || IsModelPath(path)) return;
    std::error_code ec;
    if (!fs::is_regular_file(engine::AssetDatabase::Folder() / path, ec))
      Problem(asset, field, "no file \"" + path + "\" in the content folder");
  }

  // Lists of references may hold nulls written in the file; nothing reads
  // past them safely, so each one is named.
  void CheckNullEntries(const engine::Asset& asset) {
    // Works through reflection rather than named members, so one method serves different asset
    // types; an asset without type information is skipped.
    const engine::TypeInfo* type = engine::TypeRegistry::Of(asset);
    if (!type) return;
    // The reflection calls take a non-const pointer, hence the cast; the asset is only read.
    void* object = type->asset_address(const_cast<engine::Asset*>(&asset));
    for (const engine::FieldInfo& field : type->fields) {
      const engine::ValueType& value = *field.type;
      if (value.kind != engine::ValueKind::List ||
          value.element->kind != engine::ValueKind::AssetRef)
        continue;
      void* list = field.Address(object);
      // The index goes into the field name: a null in second place of `groups` is reported as
      // groups[1].
      for (size_t i = 0; i < value.size(list); ++i) {
        if (!value.element->get_asset(value.at(list, i)))
          Problem(asset, std::string(field.name) + "[" + std::to_string(i) + "]",
                  "empty entry: expected a " + value.element->name);
      }
    }
  }

  // ---- pictures and models named anywhere: decoded as the game would ----
  // Every text field of a definition, and of every component of a template
  // or a scene, that names a picture or a model file is read in full: a file
  // that is missing, truncated or not what its name says is a problem of the
  // file and field that name it, found here rather than when a scene starts.
  void CheckNamedFiles(const engine::Asset& asset) {
    if (const auto* tpl = dynamic_cast<const engine::Template*>(&asset)) {
      CheckBlueprint(asset, tpl->blueprint());
      return;
    }
    if (const auto* scene = dynamic_cast<const engine::Scene*>(&asset)) {
      CheckBlueprint(asset, scene->blueprint());
      return;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Of(asset);
    if (!type || !type->asset_address) return;
    NamedFilesIn(asset, *type, type->asset_address(const_cast<engine::Asset*>(&asset)), "");
  }

  void CheckBlueprint(const engine::Asset& asset, const engine::Blueprint& blueprint) {
    const auto& nodes = blueprint.nodes();
    std::vector<std::string> paths(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const auto& node = nodes[i];
      paths[i] = node.parent >= 0 && static_cast<size_t>(node.parent) < i
                     ? paths[static_cast<size_t>(node.parent)] + "/" + node.name
                     : node.name;
      for (const auto& entry : node.components) {
        if (!entry.type || !entry.prototype || !entry.type->component_address) continue;
        NamedFilesIn(asset, *entry.type, entry.type->component_address(entry.prototype.get()),
                     paths[i] + ": " + entry.type->name);
      }
    }
  }

  void NamedFilesIn(const engine::Asset& asset, const engine::TypeInfo& type, void* object,
                    const std::string& path) {
    for (const engine::FieldInfo& field : type.fields) {
      std::string name(field.name);
      NamedFilesIn(asset, *field.type, field.Address(object),
                   path.empty() ? name : path + "." + name);
    }
  }

  void NamedFilesIn(const engine::Asset& asset, const engine::ValueType& type, void* at,
                    const std::string& path) {
    switch (type.kind) {
    case engine::ValueKind::String:
      CheckNamedFile(asset, path, *static_cast<const std::string*>(at));
      break;
    case engine::ValueKind::List:
      for (size_t i = 0; i < type.size(at); ++i)
        NamedFilesIn(asset, *type.element, type.at(at, i), path + "[" + std::to_string(i) + "]");
      break;
    case engine::ValueKind::Map:
      for (const std::string& key : type.map_keys(at))
        NamedFilesIn(asset, *type.element, type.map_find(at, key), path + "[\"" + key + "\"]");
      break;
    case engine::ValueKind::Struct:
      if (const engine::TypeInfo* st = type.struct_type()) NamedFilesIn(asset, *st, at, path);
      break;
    default:
      break;
    }
  }

  void CheckNamedFile(const engine::Asset& asset, const std::string& field,
                      const std::string& text) {
    const bool picture = IsPicturePath(text);
    if (!picture && !IsModelPath(text)) return;
    auto [it, fresh] = verdicts_.emplace(text, std::string());
    if (fresh) {
      std::error_code ec;
      fs::path file = engine::AssetDatabase::Folder() / text;
      if (!fs::is_regular_file(file, ec)) {
        it->second = "no file \"" + text + "\" in the content folder";
      } else if (picture) {
        std::string error;
        if (engine::Image::Decode(file.string(), &error).Empty())
          it->second = "\"" + text + "\": " + error;
      } else {
        std::string error;
        // A figure's clips come from a rig model, which may hold no mesh.
        bool clips = field.size() >= 6 && field.compare(field.size() - 6, 6, ".clips") == 0;
        if (clips ? !engine::ModelClips::Read(file.string(), &error)
                  : !engine::ModelLoader::Check(file.string(), &error))
          it->second = "\"" + text + "\": " + error;
      }
    }
    if (!it->second.empty()) Problem(asset, field, it->second);
  }

  // Every template a definition names, in a field or a list, must hold
  // something: a lone object without components is a placeholder.
  void CheckFilledTemplates(const IdData& asset) {
    const engine::TypeInfo* type = engine::TypeRegistry::Of(asset);
    if (!type) return;
    void* object = type->asset_address(const_cast<IdData*>(&asset));
    auto check = [&](const engine::Asset* target, const std::string& field) {
      const auto* prefab = dynamic_cast<const engine::Template*>(target);
      if (!prefab || !IsEmptyPlaceholder(*prefab)) return;
      Problem(asset, field,
              "template \"" + prefab->asset_path() +
                  "\" is an empty placeholder: expected its objects and components");
    };
    for (const engine::FieldInfo& field : type->fields) {
      const engine::ValueType& value = *field.type;
      void* address = field.Address(object);
      if (value.kind == engine::ValueKind::AssetRef) {
        check(value.get_asset(address), std::string(field.name));
      } else if (value.kind == engine::ValueKind::List &&
                 value.element->kind == engine::ValueKind::AssetRef) {
        for (size_t i = 0; i < value.size(address); ++i)
          check(value.element->get_asset(value.at(address, i)),
                std::string(field.name) + "[" + std::to_string(i) + "]");
      }
    }
  }

  static bool IsEmptyPlaceholder(const engine::Template& prefab) {
    const auto& nodes = prefab.blueprint().nodes();
    return nodes.size() <= 1 && (nodes.empty() || nodes[0].components.empty());
  }

  void CheckIds(const std::vector<IdData*>& all) {
    std::map<std::string, const IdData*> first;
    for (const IdData* data : all) {
      if (data->id.empty()) {
        Problem(*data, "id", "empty: every definition needs a unique id");
        // Skipped before the map is touched, or several empty ids would also be reported as
        // duplicates of each other.
        continue;
      }
      // emplace leaves an existing entry alone, so when files A, B and C share an id in that
      // order, B and C are each reported against A.
      auto [it, added] = first.emplace(data->id, data);
      if (!added)
        Problem(*data, "id",
                "\"" + data->id + "\" is already the id of " + FileName(*it->second) +
                    " (the first one keeps it)");
    }
  }

  // `tracks` holds the ids of the level steps and must be complete before the first call, or valid
  // tracks would be reported as unknown.
  void CheckCraft(const CraftData& data, const std::set<std::string>& tracks) {
    if (data.craft_quantity < 0) Problem(data, "craft_quantity", "expected 0 or more");
    if (data.craft_duration < 0.0f) Problem(data, "craft_duration", "expected 0 or more seconds");
    if (data.craft_xp < 0) Problem(data, "craft_xp", "expected 0 or more");
    if (!data.craft_xp_type.empty() && !tracks.count(data.craft_xp_type))
      Problem(data, "craft_xp_type", "no level track \"" + data.craft_xp_type + "\"");
    // Cannot fire together with the test above, which needs a non-empty craft_xp_type.
    if (data.craft_xp > 0 && data.craft_xp_type.empty())
      Problem(data, "craft_xp_type", "missing: craft_xp needs a level track to go to");
    for (size_t i = 0; i < data.craft_requirements.size(); ++i) {
      // Requirements must be owned before crafting, so a definition listing itself could not be
      // crafted by a player who has none yet.
      if (data.craft_requirements[i] == &data)
        Problem(data, "craft_requirements[" + std::to_string(i) + "]",
                "a definition cannot require itself");
    }
    CheckFile(data, "icon", data.icon);
    CheckFile(data, "craft_sound", data.craft_sound);
  }

  void CheckItem(const ItemData& item) {
    if (item.inventory_max < 1) Problem(item, "inventory_max", "expected 1 or more");
    // The same 0.1 limit as ItemData::HasDurability, which treats a UsageCount item with 0.05 as
    // having no durability.
    if (item.durability_type != DurabilityType::None && item.durability < 0.1f)
      Problem(item, "durability", "expected 0.1 or more with a durability_type");
    if (item.type == ItemType::Equipment && item.equip_slot == EquipSlot::None)
      Problem(item, "equip_slot", "missing: an Equipment item needs a slot");
    if (item.type != ItemType::Equipment) {
      if (item.weapon_type != WeaponType::None)
        Problem(item, "weapon_type", "only Equipment items can be weapons");
      if (item.bag_size > 0) Problem(item, "bag_size", "only Equipment items can be bags");
    }
    // IsRangedWeapon needs the Equipment type too, so a Basic item marked WeaponRanged gets the
    // weapon_type problem above but not this one.
    if (item.IsRangedWeapon() && !item.projectile_group)
      Problem(item, "projectile_group", "missing: a ranged weapon needs its ammunition group");
    if (!item.eat_bonus.empty() && item.eat_bonus_duration <= 0.0f)
      Problem(item, "eat_bonus_duration", "expected more than 0 game hours for eat_bonus");
    if (item.container_data == &item)
      Problem(item, "container_data", "an item cannot leave itself behind");
    if (item.buy_cost < 0) Problem(item, "buy_cost", "expected 0 or more");
  }

  void CheckConstruction(const ConstructionData& data) {
    if (!data.construction_prefab)
      Problem(data, "construction_prefab", "missing: a construction needs a template");
    if (data.durability_type != DurabilityType::None && data.durability < 0.1f)
      Problem(data, "durability", "expected 0.1 or more game hours with a durability_type");
  }

  // One of the two fields is enough; only a plant with neither is reported.
  void CheckPlant(const PlantData& data) {
    if (!data.plant_prefab && data.growth_stage_prefabs.empty())
      Problem(data, "growth_stage_prefabs",
              "missing: a plant needs stage templates or a plant_prefab");
  }

  // Steps are keyed by track and level in a sorted map, so the experience comparison does not
  // depend on the order in which they were loaded.
  void CheckLevels(const std::vector<LevelData*>& steps) {
    std::map<std::pair<std::string, int>, const LevelData*> seen;
    for (const LevelData* step : steps) {
      if (step->id.empty()) Problem(*step, "id", "empty: a level step needs its track's id");
      if (step->level < 1) Problem(*step, "level", "expected 1 or more");
      // A repeated level leaves the first step in the map, and only that one takes part in the
      // comparison below.
      auto [it, added] = seen.emplace(std::make_pair(step->id, step->level), step);
      if (!added)
        Problem(*step, "level",
                "level " + std::to_string(step->level) + " of \"" + step->id + "\" is also " +
                    FileName(*it->second));
    }
    // A higher level must not need less experience than a lower one.
    const LevelData* previous = nullptr;
    // Keys sort by id, then level, so the steps of a track are neighbours in rising order. With
    // level 2 at 100 and level 3 at 80, level 3 is reported as expecting at least 100; equal
    // values pass. The id test keeps the first step of one track from being compared with the last
    // step of another.
    for (const auto& [key, step] : seen) {
      if (previous && previous->id == step->id && step->xp_required < previous->xp_required)
        Problem(*step, "xp_required",
                "expected at least " + std::to_string(previous->xp_required) + " (level " +
                    std::to_string(previous->level) + " of \"" + step->id + "\")");
      previous = step;
    }
  }

  void CheckAttributes(const std::vector<AttributeData*>& all) {
    std::map<AttributeType, const AttributeData*> seen;
    for (const AttributeData* attribute : all) {
      if (attribute->type == AttributeType::None) {
        Problem(*attribute, "type", "missing: an attribute needs its AttributeType");
        // Left out of the map, so two attributes without a type are not called duplicates of each
        // other.
        continue;
      }
      auto [it, added] = seen.emplace(attribute->type, attribute);
      if (!added) Problem(*attribute, "type", "already defined by " + FileName(*it->second));
      if (attribute->max_value <= 0.0f) Problem(*attribute, "max_value", "expected more than 0");
      // Both ends are allowed: with max_value 100, a start of 0 or 100 passes and 120 is reported.
      if (attribute->start_value < 0.0f || attribute->start_value > attribute->max_value)
        Problem(*attribute, "start_value", "expected 0 to max_value");
    }
  }

private:
  std::map<std::string, std::string> verdicts_; // named file -> "" or what is wrong with it
};

} // namespace

std::vector<engine::ContentProblem> CheckDefinitions(const ContentCheckOptions& options) {
  Checker check;
  std::set<std::string> tracks;
  for (const LevelData* step : engine::AssetDatabase::GetAll<LevelData>()) tracks.insert(step->id);

  for (const engine::Asset* asset : engine::AssetDatabase::All()) {
    check.CheckNullEntries(*asset);
    check.CheckNamedFiles(*asset);
  }
  check.CheckIds(engine::AssetDatabase::GetAll<IdData>());
  if (options.require_filled_templates)
    for (const IdData* data : engine::AssetDatabase::GetAll<IdData>())
      check.CheckFilledTemplates(*data);
  for (const CraftData* data : engine::AssetDatabase::GetAll<CraftData>())
    check.CheckCraft(*data, tracks);
  for (const ItemData* item : engine::AssetDatabase::GetAll<ItemData>()) check.CheckItem(*item);
  for (const ConstructionData* data : engine::AssetDatabase::GetAll<ConstructionData>())
    check.CheckConstruction(*data);
  for (const PlantData* data : engine::AssetDatabase::GetAll<PlantData>()) check.CheckPlant(*data);
  for (const CharacterData* data : engine::AssetDatabase::GetAll<CharacterData>()) {
    if (!data->character_prefab)
      check.Problem(*data, "character_prefab", "missing: a creature needs a template");
  }
  for (const SpawnData* data : engine::AssetDatabase::GetAll<SpawnData>()) {
    if (!data->prefab) check.Problem(*data, "prefab", "missing: a spawn kind needs a template");
  }
  for (const LootData* loot : engine::AssetDatabase::GetAll<LootData>()) {
    if (!loot->item) check.Problem(*loot, "item", "missing: loot needs an item");
    if (loot->quantity < 1) check.Problem(*loot, "quantity", "expected 1 or more");
    if (loot->probability < 0.0f || loot->probability > 1.0f)
      check.Problem(*loot, "probability", "expected 0 to 1");
  }
  for (const BonusEffectData* bonus : engine::AssetDatabase::GetAll<BonusEffectData>()) {
    if (bonus->type == BonusType::None)
      check.Problem(*bonus, "type", "missing: a bonus needs its BonusType");
  }
  for (const GroupData* group : engine::AssetDatabase::GetAll<GroupData>())
    check.CheckFile(*group, "icon", group->icon);
  check.CheckAttributes(engine::AssetDatabase::GetAll<AttributeData>());
  check.CheckLevels(engine::AssetDatabase::GetAll<LevelData>());
  for (const ContentRule& rule : ContentRules()) rule.check(check.problems);
  return check.problems;
}

bool RegisterContentRule(ContentRule rule) {
  ContentRules().push_back(rule);
  return true;
}

engine::ContentProblem DefinitionProblem(const engine::Asset& asset, std::string field,
                                         std::string message) {
  return {Checker::FileName(asset), std::move(field), std::move(message), false};
}

std::vector<engine::ContentProblem> CheckContent(const fs::path& folder,
                                                 const ContentCheckOptions& options) {
  engine::AssetDatabase::Load(folder);
  std::vector<engine::ContentProblem> problems = engine::AssetDatabase::Problems();
  std::vector<engine::ContentProblem> rules = CheckDefinitions(options);
  problems.insert(problems.end(), rules.begin(), rules.end());
  return problems;
}

} // namespace Furrowkin
