/*
 * Keeps the process's one content database behind static functions. Queries go through Loaded,
 * which loads the default content folder if nothing is loaded yet; IsLoaded only looks. The table
 * of file kinds sits beside the content set rather than in it, so it survives Unload and is handed
 * to each new load.
 */
#include "engine/content/asset_database.h"

#include "engine/content/content_set.h"
#include "engine/content/scene.h"
#include "engine/content/template.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/type_registry.h"

#include <memory>

namespace engine {

FK_ASSET(Template)
FK_ASSET(Scene)

namespace {

struct Database {
  std::unique_ptr<ContentSet> set;
  std::map<std::string, std::string, std::less<>> file_kinds;
};

// Never destroyed: prototypes of game components must not run their
// destructors after the game's own statics are gone at exit.
Database& TheDatabase() {
  static Database* db = new Database;
  return *db;
}

const ContentSet& Loaded() {
  AssetDatabase::EnsureLoaded();
  return *TheDatabase().set;
}

} // namespace

void AssetDatabase::Load(const std::filesystem::path& folder) {
  Database& db = TheDatabase();
  auto set = std::make_unique<ContentSet>();
  set->Load(folder, db.file_kinds);
  for (const ContentProblem& p : set->problems()) {
    if (p.warning)
      LogWarning(p.ToString());
    else
      LogError(p.ToString());
  }
  // The old set is replaced only here, after the new one has been filled and its problems logged.
  db.set = std::move(set);
}

void AssetDatabase::EnsureLoaded() {
  if (!TheDatabase().set) Load(ContentFolder());
}

// The next query loads the default content folder again, even if another folder was loaded before.
void AssetDatabase::Unload() {
  TheDatabase().set.reset();
}

bool AssetDatabase::IsLoaded() {
  return TheDatabase().set != nullptr;
}

const std::filesystem::path& AssetDatabase::Folder() {
  return Loaded().folder();
}

Asset* AssetDatabase::Find(std::string_view path) {
  return Loaded().Find(path);
}

const std::vector<Asset*>& AssetDatabase::All() {
  return Loaded().all();
}

// The character after the prefix must be a slash: "items" finds "items/hoe" but neither
// "items_old/hoe" nor an asset named "items". Trailing slashes are dropped first, so "items/"
// means the same and "/" means everything.
std::vector<Asset*> AssetDatabase::AllUnder(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  const std::vector<Asset*>& all = Loaded().all();
  if (folder.empty()) return all;
  std::vector<Asset*> out;
  for (Asset* a : all) {
    const std::string& p = a->asset_path();
    if (p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
        p[folder.size()] == '/')
      out.push_back(a);
  }
  return out;
}

const std::vector<ContentProblem>& AssetDatabase::Problems() {
  return Loaded().problems();
}

const std::vector<std::string>& AssetDatabase::BuildScenes() {
  return Loaded().build_scenes();
}

std::filesystem::path AssetDatabase::FileOf(const Asset& asset) {
  return Loaded().FileOf(asset);
}

void AssetDatabase::RegisterFileKind(std::string_view extension, std::string_view type_name) {
  std::string ext(extension);
  // With the dot added, "png" and ".png" share one entry, for registering as well as for erasing.
  if (!ext.empty() && ext[0] != '.') ext = "." + ext;
  if (type_name.empty())
    TheDatabase().file_kinds.erase(ext);
  else
    TheDatabase().file_kinds[ext] = std::string(type_name);
}

// Uses the file kinds registered so far, but a set of its own that dies on return, so the problems
// are returned as a copy.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& folder) {
  ContentSet set;
  set.Load(folder, TheDatabase().file_kinds);
  return set.problems();
}

} // namespace engine
