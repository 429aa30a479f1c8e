#pragma once
// A tiny headless farm for the player and world tests: the content of
// tests/data/content/farmyard (items, levels, templates, a yard scene), a
// data folder of the test's own, a physics world, and frames at a fixed step.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fk_test {

inline std::filesystem::path FarmyardContent() {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/data/content/farmyard";
}

class FarmyardTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data_folder_ = std::filesystem::temp_directory_path() / "furrowkin-farmyard-tests" /
                   (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(data_folder_);
    std::filesystem::create_directories(data_folder_);
    engine::SetDataFolder(data_folder_);
    engine::Prefs::Reload();
    Furrowkin::PlayerData::Unload();
    {
      engine::LogCapture quiet;
      engine::AssetDatabase::Load(FarmyardContent());
      Furrowkin::TheData::LoadCatalogues("");
    }
    physics_ = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics_.get());
    Furrowkin::PlayerData::NewGame("farmyard");
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(physics_.get());
    physics_.reset();
    Furrowkin::PlayerData::Unload();
    std::filesystem::remove_all(data_folder_);
  }

  static Furrowkin::PlayerData& Record() { return *Furrowkin::PlayerData::Get(); }
  static void Frame(float delta = 1.0f / 60.0f) { engine::World::Get().Frame(delta); }
  static void Frames(int n, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(delta);
  }

  std::filesystem::path data_folder_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
};

} // namespace fk_test
