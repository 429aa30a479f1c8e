#pragma once
// Shared helpers of the definition tests: the fixture content folder, a
// scratch folder for broken content, and loading every catalogue the way
// the data registry does.

#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/craft_data.h"
#include "game/data/item_data.h"
#include "game/data/level_data.h"
#include "game/data/plant_data.h"
#include "game/data/spawn_data.h"

#include "engine/content/asset_database.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fk_test {

inline std::filesystem::path DataFixture(const std::string& name) {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/game/data/content" / name;
}

// An empty folder of this test program's own, for content written by a test.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  const char* data = std::getenv("FURROWKIN_DATA_DIR");
  std::filesystem::path root = data ? data : std::filesystem::temp_directory_path() / "furrowkin";
  std::filesystem::path folder = root / "scratch" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline void WriteFile(const std::filesystem::path& folder, const std::string& file,
                      const std::string& text) {
  std::filesystem::path path = folder / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// In the order the data registry loads them.
inline void LoadCatalogues(const std::string& folder = "") {
  Furrowkin::CraftData::Load(folder);
  Furrowkin::ItemData::Load(folder);
  Furrowkin::ConstructionData::Load(folder);
  Furrowkin::PlantData::Load(folder);
  Furrowkin::CharacterData::Load(folder);
  Furrowkin::SpawnData::Load(folder);
  Furrowkin::LevelData::Load(folder);
}

} // namespace fk_test
