#pragma once
// A tiny headless game: the fixture content of tests/game/core/content/world
// (farm, forest, a furnished scene and a blank one, each gameplay scene with
// TheData and TheGame), a data folder of the test's own, no hooks from other
// subsystems, and frames stepped at a fixed delta.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/core/game_data.h"
#include "game/core/game_hooks.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"
#include "game/core/the_game.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fk_test {

inline std::filesystem::path CoreContent(const std::string& name) {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/game/core/content" / name;
}

class GameSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    saved_hooks_ = Furrowkin::GameHooks::Get();
    Furrowkin::GameHooks::Get() = Furrowkin::GameHooks{};
    // Saves and preferences of this test only.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data_folder_ = std::filesystem::temp_directory_path() / "furrowkin-core-tests" /
                   (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(data_folder_);
    std::filesystem::create_directories(data_folder_);
    engine::SetDataFolder(data_folder_);
    engine::Prefs::Reload();
    Furrowkin::PlayerData::Unload();
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(CoreContent("world"));
  }
  void TearDown() override {
    engine::World::Get().Reset();
    Furrowkin::PlayerData::Unload();
    Furrowkin::GameHooks::Get() = saved_hooks_;
    std::filesystem::remove_all(data_folder_);
  }

  // Loads a scene at once and runs its first frame (the start step).
  void StartScene(const std::string& name) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    Frame();
  }
  static void Frame(float delta = 1.0f / 60.0f) { engine::World::Get().Frame(delta); }
  static void Frames(int n, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(delta);
  }
  // Runs frames until a scene load replaced the controller and the new scene
  // ran its start step; false when none came within `limit` frames.
  static bool FramesUntilNextScene(int limit = 200) {
    engine::Handle<Furrowkin::TheGame> old(Furrowkin::TheGame::Get());
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (!old.Get() && Furrowkin::TheGame::Get()) {
        Frame();
        return true;
      }
    }
    return false;
  }

  // An object that survives scene loads until the test ends: the owner of
  // listeners on process-wide events, so that none outlives the test.
  engine::GameObject* Keeper() {
    if (!keeper_.Get()) {
      engine::GameObject* keeper = engine::GameObject::Create("Test Keeper");
      engine::SceneManager::DontDestroyOnLoad(keeper);
      keeper_ = keeper->handle();
    }
    return keeper_.Get();
  }

  static Furrowkin::TheGame& Game() { return *Furrowkin::TheGame::Get(); }
  static Furrowkin::PlayerData& Record() { return *Furrowkin::PlayerData::Get(); }
  static Furrowkin::GameHooks& Hooks() { return Furrowkin::GameHooks::Get(); }
  // The loaded settings asset, for a test to change (reloaded in every SetUp).
  static Furrowkin::GameData& Settings() {
    return *engine::AssetDatabase::Get<Furrowkin::GameData>("settings/game_data");
  }

  std::filesystem::path data_folder_;

private:
  Furrowkin::GameHooks saved_hooks_;
  engine::Handle<engine::GameObject> keeper_;
};

} // namespace fk_test
