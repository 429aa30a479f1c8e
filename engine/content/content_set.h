#pragma once
// The assets of one content folder and the passes that load them. The
// AssetDatabase holds the game's set; the content check loads one of its own.
// Internal to engine/content.

#include "engine/content/content_problem.h"
#include "engine/core/asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct TypeInfo;
struct ValueType;
class Blueprint;
class Template;
class Scene;

class ContentSet {
public:
  ContentSet();
  ~ContentSet();

  using FileKinds = std::map<std::string, std::string, std::less<>>;

  // Loads every asset under `folder`; `file_kinds` maps extensions to classes.
  void Load(const std::filesystem::path& folder, const FileKinds& file_kinds);
  // The same from files given as (relative path, text): the fuzz target.
  void LoadFromMemory(const std::map<std::string, std::string>& files, const FileKinds& file_kinds);

  Asset* Find(std::string_view path) const;
  const std::vector<Asset*>& all() const { return live_; }
  const std::vector<ContentProblem>& problems() const { return problems_; }
  const std::vector<std::string>& build_scenes() const { return build_scenes_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path FileOf(const Asset& asset) const;

private:
  struct Entry;
  struct Source;

  void LoadSources(const std::vector<Source>& sources, const FileKinds& file_kinds);
  void AddSource(const Source& source, const FileKinds& file_kinds);
  void CreateAsset(Entry& entry);
  void LoadDataAssets();
  void SkipDependents();
  const Blueprint* BuildTemplate(Template& tpl, std::string* error);
  void BuildScene(Entry& entry, Scene& scene);
  void ReadBuildList(const Source* build_list);
  // Resolves a reference from an asset field; `live_only` refuses skipped assets.
  Asset* Resolve(std::string_view path, const ValueType& type, bool live_only,
                 std::string* error) const;
  void Problem(std::string file, std::string field, std::string message, bool warning = false);

  std::filesystem::path folder_;
  std::vector<std::unique_ptr<Entry>> entries_; // path order
  std::map<std::string, Entry*, std::less<>> by_path_;
  std::unordered_map<const Asset*, Entry*> by_asset_;
  std::vector<Asset*> live_;
  std::vector<ContentProblem> problems_;
  std::vector<std::string> build_scenes_;
};

} // namespace engine
