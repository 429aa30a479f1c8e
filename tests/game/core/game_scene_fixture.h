#pragma once
// A tiny headless game: the fixture content of tests/game/core/content/world
// (farm, forest, a furnished scene and a blank one, each gameplay scene with
// TheData and TheGame), a data folder of the test's own, no hooks from other
// subsystems, and frames stepped at a fixed delta.

#include "game/game_fixture.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/game_data.h"
#include "game/core/player_data.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_data.h"
#include "game/core/the_game.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fk_test {

inline std::filesystem::path CoreContent(const std::string& name) {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/game/core/content" / name;
}

class GameSceneTest : public GameFixture {
protected:
  GameSceneTest() : GameFixture(CoreContent("world"), "furrowkin-core-tests") {}

  void SetUp() override {
    GameFixture::SetUp();
    // No other subsystem plugged in: the controller re-creates nothing.
    for (int kind = 0; kind < Furrowkin::kRestoreKindCount; ++kind)
      Furrowkin::SceneRestorers::Replace(static_cast<Furrowkin::RestoreKind>(kind), {});
  }

  // Loads a scene at once and runs its first frame (the start step).
  void StartScene(const std::string& name) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
    Frame();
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
  static void SetRestorer(Furrowkin::RestoreKind kind, const Furrowkin::SceneRestorer& restorer) {
    Furrowkin::SceneRestorers::Replace(kind, restorer);
  }
  // The loaded settings asset, for a test to change (reloaded in every SetUp).
  static Furrowkin::GameData& Settings() {
    return *engine::AssetDatabase::Get<Furrowkin::GameData>("settings/game_data");
  }

private:
  engine::Handle<engine::GameObject> keeper_;
};

} // namespace fk_test
