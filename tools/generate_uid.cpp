// furrowkin-uid: the "Generate UID" content command. Gives every UniqueID of
// the given scene files an identifier unique within its scene, editing the
// files in place (see scene_uid_pass.h).
//
//   furrowkin-uid content/scenes/farm.json
//   furrowkin-uid --check content/scenes/*.json   # exit 1 when one needs identifiers
//   furrowkin-uid --clear content/scenes/test.json

#include "engine/core/file_util.h"
#include "engine/core/random.h"
#include "tools/scene_uid_pass.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// content/scenes/farm.json -> content
fs::path ContentFolderOf(const fs::path& scene) {
  fs::path folder = fs::absolute(scene).parent_path();
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    std::error_code ec;
    if (fs::exists(p / "build.json", ec)) return p;
    if (p == p.root_path()) break;
  }
  return folder.filename() == "scenes" ? folder.parent_path() : folder;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"Gives every UniqueID of a scene file an identifier unique within the scene"};
  std::vector<std::string> scenes;
  std::string content;
  bool check = false;
  bool clear = false;
  app.add_option("scenes", scenes, "scene files (content/scenes/NAME.json)")->required();
  app.add_option("--content", content,
                 "content folder templates are read from (default: the folder with build.json "
                 "above the scene)");
  app.add_flag("--check", check, "write nothing; exit 1 when a scene needs new identifiers");
  app.add_flag("--clear", clear, "empty every identifier instead");
  CLI11_PARSE(app, argc, argv);

  // Identifiers are keys in every save, across all scenes: draw them from a
  // fresh seed each run, never from the engine's repeatable default.
  std::random_device entropy;
  engine::Random::Seed((uint64_t(entropy()) << 32) ^ uint64_t(entropy()) ^
                       uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

  int status = 0;
  for (const std::string& scene : scenes) {
    std::string error;
    std::optional<std::string> text = engine::ReadFile(scene, &error);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read: %s\n", scene.c_str(), error.c_str());
      status = 2;
      continue;
    }
    fs::path folder = content.empty() ? ContentFolderOf(scene) : fs::path(content);
    furrowkin_tools::UidPassResult result =
        furrowkin_tools::GenerateSceneUIDs(*text, folder, clear);
    if (!result.ok) {
      std::fprintf(stderr, "%s: %s (nothing written)\n", scene.c_str(), result.error.c_str());
      status = 2;
      continue;
    }
    for (const std::string& warning : result.warnings)
      std::fprintf(stderr, "%s: warning: %s\n", scene.c_str(), warning.c_str());
    for (const std::string& change : result.changes)
      std::printf("%s: %s\n", scene.c_str(), change.c_str());
    std::printf("%s: %d identified objects, %zu %s\n", scene.c_str(), result.identified,
                result.changes.size(), check ? "need new identifiers" : "changed");
    if (result.changes.empty()) continue;
    if (check) {
      status = status ? status : 1;
    } else if (!engine::WriteFileAtomic(scene, result.text, &error)) {
      std::fprintf(stderr, "%s: cannot be written: %s\n", scene.c_str(), error.c_str());
      status = 2;
    }
  }
  return status;
}
