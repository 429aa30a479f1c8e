#pragma once
// Every data asset, template and scene of the content folder, loaded once.
//
// Each JSON file under the content folder is one asset, named by its path
// without extension ("items/hoe" for items/hoe.json). Its class is named by
// "$type" (or by "type" when there is no "$type"; a class that has a field
// called `type` uses "$type"). Every asset is one object: definitions compare
// by identity. References between assets are asset paths, resolved in a
// second pass after every file is parsed.
//
// Bad content never stops the game: a file that does not parse, an unknown
// class, a field of the wrong kind or a reference to a missing asset gives
// one log line naming the file, the field and what was expected, and that
// asset is skipped (so are assets that refer to a skipped one). Templates and
// scenes are more forgiving: a bad field keeps its default, an unknown
// component or missing template is left out, and the rest still loads.

#include "engine/content/content_problem.h"
#include "engine/core/asset.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase {
public:
  // Loads every asset under `folder`, replacing whatever was loaded before
  // (nothing may still point at the old assets). Problems are logged.
  static void Load(const std::filesystem::path& folder);
  // Loads the content folder (engine::ContentFolder()) unless loaded already.
  static void EnsureLoaded();
  static void Unload();
  static bool IsLoaded();
  static const std::filesystem::path& Folder();

  // The asset at `path` ("items/hoe"; "items/hoe.json" also works), or nullptr.
  static Asset* Find(std::string_view path);
  // The asset at `path` when it is a T, or nullptr.
  template <typename T> static T* Get(std::string_view path) {
    return dynamic_cast<T*>(Find(path));
  }
  // Every asset that is a T (derived kinds included) whose path lies under
  // `folder` ("" for all), in path order.
  template <typename T> static std::vector<T*> GetAll(std::string_view folder = "") {
    std::vector<T*> out;
    for (Asset* a : AllUnder(folder))
      if (T* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  // Every loaded asset in path order.
  static const std::vector<Asset*>& All();
  static std::vector<Asset*> AllUnder(std::string_view folder);

  // What went wrong in the last load, in file order.
  static const std::vector<ContentProblem>& Problems();
  // The scenes of the build list (content/build.json), as asset paths; a
  // scene's build index is its place in this list.
  static const std::vector<std::string>& BuildScenes();
  // The file an asset was loaded from.
  static std::filesystem::path FileOf(const Asset& asset);

  // Files with this extension (".png") become assets of a registered class
  // that reads FileOf(*this) itself, when it needs to. An empty type name
  // forgets the extension. Takes effect at the next Load.
  static void RegisterFileKind(std::string_view extension, std::string_view type_name);
};

// Loads `folder` on its own (leaving the game's database as it is) and
// returns every problem found: the content check behind --check-content.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& folder);

} // namespace engine
