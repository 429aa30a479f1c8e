/*
 * Loads a content folder, or the same files held in memory, into assets that are found by path.
 * Each file first becomes an entry with an empty asset, so that references can point to any asset
 * whatever the file order; then the data fields are read, assets with errors and those that depend
 * on them are skipped, and templates, scenes and the build list follow. OnLoaded is called at the
 * very end. Problems are gathered in one list and do not stop the load. The entries own the
 * assets, while the lookup maps and live list hold plain pointers to them.
 */
#include "engine/content/content_set.h"

#include "engine/content/blueprint.h"
#include "engine/content/blueprint_reader.h"
#include "engine/content/field_json.h"
#include "engine/content/scene.h"
#include "engine/content/template.h"
#include "engine/core/file_util.h"
#include "engine/core/type_registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// One file that claims an asset path. It is kept even when no asset could be made, so that
// references to it can be told "skipped" and not "no asset".
struct ContentSet::Entry {
  std::string path; // "items/hoe"
  std::string file; // "items/hoe.json"
  // Stays null for files that are not JSON, and is dropped at the end of LoadSources.
  json doc;
  const TypeInfo* type = nullptr;
  std::unique_ptr<Asset> asset;
  bool dollar_type = false; // the class is named by "$type", so "type" is a field
  // Find hides a skipped asset and OnLoaded is not called on it, but the object stays alive
  // because others may already point to it.
  bool skipped = false;
};

namespace {

// "items/hoe.json" becomes "items/hoe". A dot before the last slash belongs to a folder, so
// "v1.2/hoe" is left whole.
std::string_view WithoutExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return path;
  return path.substr(0, dot);
}

// The JSON library's message without its "[json.exception...] " prefix.
std::string ParseMessage(const char* what) {
  std::string s(what);
  size_t close = s.find("] ");
  return close == std::string::npos ? s : s.substr(close + 2);
}

// Calls `visit(field path, value type, address)` for every asset reference.
template <typename Visit>
void WalkAssetRefs(const TypeInfo& type, void* object, const std::string& prefix, Visit& visit);

// Follows one value down to its asset references, together with WalkAssetRefs, which calls it for
// each field of a struct. The path grows on the way: field "drops", entry 0, field "item" is
// visited as "drops[0].item".
template <typename Visit>
void WalkValue(const ValueType& t, void* address, const std::string& path, Visit& visit) {
  switch (t.kind) {
  case ValueKind::AssetRef:
    visit(path, t, address);
    break;
  case ValueKind::Struct:
    WalkAssetRefs(*t.struct_type(), address, path + ".", visit);
    break;
  case ValueKind::List:
    for (size_t i = 0, n = t.size(address); i < n; ++i)
      WalkValue(*t.element, t.at(address, i), path + "[" + std::to_string(i) + "]", visit);
    break;
  case ValueKind::Map:
    for (const std::string& key : t.map_keys(address))
      WalkValue(*t.element, t.map_find(address, key), path + "[\"" + key + "\"]", visit);
    break;
  default:
    break;
  }
}

template <typename Visit>
void WalkAssetRefs(const TypeInfo& type, void* object, const std::string& prefix, Visit& visit) {
  for (const FieldInfo& f : type.fields)
    WalkValue(*f.type, f.Address(object), prefix + std::string(f.name), visit);
}

} // namespace

// Defined here because destroying the owned entries needs the full Entry type, which this file
// defines.
ContentSet::ContentSet() = default;
ContentSet::~ContentSet() = default;

void ContentSet::Problem(std::string file, std::string field, std::string message, bool warning) {
  problems_.push_back(
      ContentProblem{std::move(file), std::move(field), std::move(message), warning});
}

struct ContentSet::Source {
  std::string file;                // relative to the content folder
  std::optional<std::string> text; // JSON files only; none when unreadable
  std::string error;
};

void ContentSet::Load(const fs::path& folder, const FileKinds& file_kinds) {
  folder_ = folder;
  std::vector<Source> sources;
  std::error_code ec;
  // A missing folder is reported, but LoadSources still runs with an empty list.
  if (!fs::is_directory(folder_, ec)) {
    Problem(folder_.string(), "", "the content folder does not exist");
  } else {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // Forward slashes on every platform, matching how content files write their paths.
      if (it->is_regular_file(ec))
        files.push_back(fs::relative(it->path(), folder_, ec).generic_string());
    }
    // Directory order is unspecified. Sorting fixes the load order, the order of problems and
    // which of two files with the same asset path wins.
    std::sort(files.begin(), files.end());
    for (std::string& file : files) {
      Source source;
      source.file = std::move(file);
      if (fs::path(source.file).extension() == ".json")
        source.text = ReadFile(folder_ / source.file, &source.error);
      sources.push_back(std::move(source));
    }
  }
  LoadSources(sources, file_kinds);
}

// The map is already sorted by file name, so the order is the same as for a folder. The folder
// path is left as it was.
void ContentSet::LoadFromMemory(const std::map<std::string, std::string>& files,
                                const FileKinds& file_kinds) {
  std::vector<Source> sources;
  for (const auto& [file, text] : files) sources.push_back(Source{file, text, {}});
  LoadSources(sources, file_kinds);
}

// Runs the stages in the order they depend on each other. Data assets need every entry to exist,
// and templates and scenes need the skipping to be settled, since they may refer to live assets
// only.
void ContentSet::LoadSources(const std::vector<Source>& sources, const FileKinds& file_kinds) {
  const Source* build_list = nullptr;
  for (const Source& source : sources) {
    if (source.file == "build.json")
      build_list = &source;
    else
      AddSource(source, file_kinds);
  }
  LoadDataAssets();
  SkipDependents();
  for (auto& e : entries_) {
    if (auto* tpl = dynamic_cast<Template*>(e->asset.get())) {
      std::string error;
      // The returned error is for whoever named the template. What went wrong inside it is already
      // in the problem list, so it is not used here.
      BuildTemplate(*tpl, &error);
    }
  }
  for (auto& e : entries_)
    if (auto* scene = dynamic_cast<Scene*>(e->asset.get())) BuildScene(*e, *scene);
  ReadBuildList(build_list);
  for (auto& e : entries_) {
    e->doc = json(); // parsed once; the JSON is not needed any more
    if (e->asset && !e->skipped) live_.push_back(e->asset.get());
  }
  // A separate loop, so that when the first OnLoaded runs, every asset has its fields and the live
  // list is complete.
  for (Asset* a : live_) a->OnLoaded();
}

// Registers one file as an entry, or passes it by if it is no asset. A file whose path is already
// taken is refused before it is parsed.
void ContentSet::AddSource(const Source& source, const FileKinds& file_kinds) {
  const std::string& file = source.file;
  std::string extension = fs::path(file).extension().string();
  bool is_json = extension == ".json";
  auto kind = file_kinds.find(extension);
  if (!is_json && kind == file_kinds.end()) return; // meshes, fonts: not assets
  auto entry = std::make_unique<Entry>();
  entry->file = file;
  entry->path = std::string(WithoutExtension(file));
  if (by_path_.count(entry->path)) {
    Problem(file, "", "another file is already the asset \"" + entry->path + "\"");
    return;
  }
  if (is_json) {
    if (!source.text) {
      Problem(file, "", "cannot be read: " + source.error);
    } else {
      try {
        // The last two arguments make the parser throw on errors and accept comments in the file.
        entry->doc = json::parse(*source.text, nullptr, true, true);
        // An object naming no class is a plain data file read by its own
        // code (host settings and the like), not an asset.
        if (entry->doc.is_object() && !entry->doc.contains("$type") && !entry->doc.contains("type"))
          return;
        CreateAsset(*entry);
      } catch (const json::exception& e) {
        Problem(file, "", "not valid JSON: " + ParseMessage(e.what()));
      }
    }
  } else {
    // Other kinds of file get their class from the extension. The asset is made here, but nothing
    // is read into it.
    entry->type = TypeRegistry::FindAsset(kind->second);
    if (entry->type && entry->type->create_asset)
      entry->asset = entry->type->create_asset();
    else
      Problem(file, "", "no asset class \"" + kind->second + "\" for " + extension + " files");
  }
  if (entry->asset) {
    entry->asset->asset_path_ = entry->path;
    by_asset_.emplace(entry->asset.get(), entry.get());
  }
  // Done for failed files too, which keeps their path claimed. The maps can hold plain pointers,
  // since moving the unique_ptr does not move the entry.
  by_path_.emplace(entry->path, entry.get());
  entries_.push_back(std::move(entry));
}

// Makes the asset named by "$type", or by "type" if that is absent, with its fields still unread.
// On failure the entry keeps a null asset, which SkipDependents later marks as skipped.
void ContentSet::CreateAsset(Entry& e) {
  if (!e.doc.is_object()) {
    Problem(e.file, "", "expected an object with a \"type\", got " + DescribeJson(e.doc));
    return;
  }
  e.dollar_type = e.doc.contains("$type");
  const char* key = e.dollar_type ? "$type" : "type";
  auto t = e.doc.find(key);
  if (t == e.doc.end() || !t->is_string()) {
    Problem(e.file, "", "expected a \"type\" naming the asset class");
    return;
  }
  std::string name = t->get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) {
    Problem(e.file, key, "unknown type \"" + name + "\"");
  } else if (type->category != TypeCategory::Asset) {
    Problem(e.file, key, "\"" + name + "\" is not an asset class");
  } else if (!type->create_asset) {
    Problem(e.file, key, "\"" + name + "\" is an abstract class");
  } else {
    e.type = type;
    e.asset = type->create_asset();
  }
}

// Tries the exact path before cutting an extension: an asset from "fonts/v1.5.json" is stored as
// "fonts/v1.5", and cutting first would look for "fonts/v1".
Asset* ContentSet::Find(std::string_view path) const {
  auto it = by_path_.find(path);
  if (it == by_path_.end()) it = by_path_.find(WithoutExtension(path));
  if (it == by_path_.end() || it->second->skipped) return nullptr;
  return it->second->asset.get();
}

// Empty for an asset that is not from this set.
fs::path ContentSet::FileOf(const Asset& asset) const {
  auto it = by_asset_.find(&asset);
  return it == by_asset_.end() ? fs::path() : folder_ / it->second->file;
}

// Finds the target of an asset reference and checks that the field's type accepts it. With
// live_only false a skipped asset is still returned, which LoadDataAssets needs because a later
// file may yet turn out to have errors; SkipDependents settles those cases.
Asset* ContentSet::Resolve(std::string_view path, const ValueType& type, bool live_only,
                           std::string* error) const {
  auto it = by_path_.find(path);
  if (it == by_path_.end()) it = by_path_.find(WithoutExtension(path));
  if (it == by_path_.end()) {
    *error = "no asset \"" + std::string(path) + "\"";
    return nullptr;
  }
  const Entry& e = *it->second;
  if (!e.asset || (live_only && e.skipped)) {
    *error = "asset \"" + e.path + "\" was skipped (it has errors)";
    return nullptr;
  }
  if (!type.accepts_asset(e.asset.get())) {
    *error = "\"" + e.path + "\" is a " + e.type->name + ", expected " + type.name;
    return nullptr;
  }
  return e.asset.get();
}

// Reads the fields of the JSON assets other than templates and scenes, which are built later. A
// reference gets the target's pointer, whose own fields may still be unread. One or more errors
// mark the whole asset as skipped.
void ContentSet::LoadDataAssets() {
  for (auto& e : entries_) {
    if (!e->asset || e->doc.is_null()) continue;
    if (dynamic_cast<Template*>(e->asset.get()) || dynamic_cast<Scene*>(e->asset.get())) continue;
    FieldReader reader(e->file, &problems_);
    reader.resolve_asset = [this](std::string_view path, const ValueType& type,
                                  std::string* error) { return Resolve(path, type, false, error); };
    void* object = e->type->asset_address(e->asset.get());
    if (e->dollar_type)
      reader.ReadFields(*e->type, object, e->doc, "", {});
    else
      reader.ReadFields(*e->type, object, e->doc, "", {}, {"type"});
    if (reader.error_count() > 0) e->skipped = true;
  }
}

// An asset that refers to a skipped one is skipped too, until nothing changes.
void ContentSet::SkipDependents() {
  for (auto& e : entries_)
    if (!e->asset) e->skipped = true;
  // Repeats because a skip can reach back to an earlier entry. If A refers to B and B to the
  // skipped C, the first pass skips B, the second skips A and the third changes nothing. Each
  // further pass needs a new skip, so the loop ends, and healthy assets that refer to each other
  // stay.
  bool changed = true;
  while (changed) {
    changed = false;
    for (auto& e : entries_) {
      if (e->skipped || !e->type) continue;
      std::string bad_field, bad_path;
      auto visit = [&](const std::string& path, const ValueType& t, void* address) {
        Asset* target = t.get_asset(address);
        // Keeps the first bad reference, so an asset gets one problem here however many it has.
        if (!target || !bad_field.empty()) return;
        auto it = by_asset_.find(target);
        if (it != by_asset_.end() && it->second->skipped) {
          bad_field = path;
          bad_path = it->second->path;
        }
      };
      WalkAssetRefs(*e->type, e->type->asset_address(e->asset.get()), "", visit);
      if (!bad_field.empty()) {
        e->skipped = true;
        changed = true;
        Problem(e->file, bad_field, "asset \"" + bad_path + "\" was skipped (it has errors)");
      }
    }
  }
}

// Builds a template on first use and returns the stored blueprint afterwards. Nested templates are
// built on demand through find_template, so the order of files does not matter. The template must
// belong to this set, as the lookup by asset throws otherwise.
const Blueprint* ContentSet::BuildTemplate(Template& tpl, std::string* error) {
  Entry& e = *by_asset_.at(&tpl);
  if (tpl.build_state_ == Template::BuildState::Building) {
    *error = "template \"" + e.path + "\" contains itself";
    return nullptr;
  }
  if (tpl.build_state_ == Template::BuildState::NotBuilt) {
    // Must be set before the JSON is read. If A contains B and B contains A, the inner request for
    // A finds this state and fails, where it would otherwise recurse without end.
    tpl.build_state_ = Template::BuildState::Building;
    FieldReader reader(e.file, &problems_);
    reader.resolve_asset = [this](std::string_view path, const ValueType& type, std::string* err) {
      return Resolve(path, type, true, err);
    };
    BlueprintSource source;
    source.reader = &reader;
    source.scene_scope = false;
    source.find_template = [this](std::string_view path, std::string* err) -> const Blueprint* {
      auto* nested = dynamic_cast<Template*>(Find(path));
      if (!nested) {
        *err = "no template \"" + std::string(path) + "\"";
        return nullptr;
      }
      return BuildTemplate(*nested, err);
    };
    for (const auto& [key, value] : e.doc.items())
      if (key != "type" && key != "root" && (key.empty() || key[0] != '$'))
        Problem(e.file, key, "not part of a template (type, root)", true);
    auto root = e.doc.find("root");
    if (root == e.doc.end())
      Problem(e.file, "root", "missing: a template needs a root object");
    else
      ReadBlueprint(*root, "root", source, *tpl.blueprint_);
    tpl.build_state_ = Template::BuildState::Built;
  }
  // Checked on each call, so everyone who uses a template without objects gets the error.
  if (tpl.blueprint_->empty()) {
    *error = "template \"" + e.path + "\" has no objects (it has errors)";
    return nullptr;
  }
  return tpl.blueprint_.get();
}

// Like BuildTemplate, but without a build state, since nothing asks for a scene while another is
// being built. A scene without "objects" simply stays empty.
void ContentSet::BuildScene(Entry& e, Scene& scene) {
  FieldReader reader(e.file, &problems_);
  reader.resolve_asset = [this](std::string_view path, const ValueType& type, std::string* err) {
    return Resolve(path, type, true, err);
  };
  BlueprintSource source;
  source.reader = &reader;
  source.scene_scope = true;
  source.find_template = [this](std::string_view path, std::string* err) -> const Blueprint* {
    auto* tpl = dynamic_cast<Template*>(Find(path));
    if (!tpl) {
      *err = "no template \"" + std::string(path) + "\"";
      return nullptr;
    }
    return BuildTemplate(*tpl, err);
  };
  for (const auto& [key, value] : e.doc.items())
    if (key != "type" && key != "objects" && (key.empty() || key[0] != '$'))
      Problem(e.file, key, "not part of a scene (type, objects)", true);
  auto objects = e.doc.find("objects");
  if (objects != e.doc.end()) ReadBlueprint(*objects, "objects", source, *scene.blueprint_);
}

// Reads the scene list from "build.json". A missing file is a warning, while an unreadable or
// malformed one is an error; in each case the list stays as it was.
void ContentSet::ReadBuildList(const Source* source) {
  if (!source) {
    Problem("build.json", "", "missing: no scene can be loaded by name", true);
    return;
  }
  if (!source->text) {
    Problem("build.json", "", "cannot be read: " + source->error);
    return;
  }
  json doc;
  try {
    doc = json::parse(*source->text, nullptr, true, true);
  } catch (const json::exception& e) {
    Problem("build.json", "", "not valid JSON: " + ParseMessage(e.what()));
    return;
  }
  auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
    Problem("build.json", "scenes", "expected a list of scene paths");
    return;
  }
  for (size_t i = 0; i < scenes->size(); ++i) {
    const json& s = (*scenes)[i];
    std::string field = "scenes[" + std::to_string(i) + "]";
    if (!s.is_string()) {
      Problem("build.json", field, "expected a scene path, got " + DescribeJson(s));
      // Holds the place, so that a scene's index equals its position in the file: ["a", 5, "b"]
      // keeps "b" at index 2.
      build_scenes_.emplace_back();
      continue;
    }
    std::string path(WithoutExtension(s.get<std::string>()));
    // The cast of a null result is null, so a missing asset, a skipped one and one that is not a
    // scene are reported alike. The path is still added below.
    if (!dynamic_cast<Scene*>(Find(path)))
      Problem("build.json", field, "no scene \"" + path + "\"");
    build_scenes_.push_back(path);
  }
}

} // namespace engine
