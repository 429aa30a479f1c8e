#pragma once
// What every headless game fixture starts from: an empty World, a data folder
// of the test's own (its saves and preferences), no record loaded, one
// content folder loaded quietly, and the subsystems' hook slots put back as
// they were when the test ends. Frames step at a fixed delta.
//
//   class FieldTest : public fk_test::GameFixture {
//   protected:
//     FieldTest() : GameFixture(Content(), "furrowkin-field-tests") {}
//   };
//
// A fixture that adds systems (a physics world, the UI) removes them in its
// own TearDown before calling this one's.

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/player_data.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_data.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace fk_test {

// A fresh, empty data folder for the running test under `group` in the
// temporary folder, made the engine's data folder, with its preferences read.
inline std::filesystem::path UseTestDataFolder(const std::string& group) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path folder = std::filesystem::temp_directory_path() / group /
                                 (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::SetDataFolder(folder);
  engine::Prefs::Reload();
  return folder;
}

class GameFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `content`: the folder to load; `group`: the folder under the temporary
  // folder that holds one data folder per test.
  GameFixture(std::filesystem::path content, std::string group)
      : content_(std::move(content)), group_(std::move(group)) {}

  void SetUp() override {
    engine::World::Get().Reset();
    for (int kind = 0; kind < Furrowkin::kRestoreKindCount; ++kind)
      saved_restorers_[size_t(kind)] =
          Furrowkin::SceneRestorers::Get(static_cast<Furrowkin::RestoreKind>(kind));
    data_folder_ = UseTestDataFolder(group_);
    Furrowkin::PlayerData::Unload();
    engine::LogCapture quiet;
    engine::AssetDatabase::Load(content_);
  }

  void TearDown() override {
    engine::World::Get().Reset();
    Furrowkin::PlayerData::Unload();
    for (int kind = 0; kind < Furrowkin::kRestoreKindCount; ++kind)
      Furrowkin::SceneRestorers::Replace(static_cast<Furrowkin::RestoreKind>(kind),
                                         saved_restorers_[size_t(kind)]);
    std::filesystem::remove_all(data_folder_);
  }

  static Furrowkin::PlayerData& Record() { return *Furrowkin::PlayerData::Get(); }
  static void Frame(float delta = kFrame) { engine::World::Get().Frame(delta); }
  static void Frames(int n, float delta = kFrame) {
    for (int i = 0; i < n; ++i) Frame(delta);
  }

  std::filesystem::path data_folder_;

private:
  std::filesystem::path content_;
  std::string group_;
  // A test may put its own restorer in place of a class's; it comes back.
  std::array<Furrowkin::SceneRestorer, Furrowkin::kRestoreKindCount> saved_restorers_;
};

// A GameFixture with the catalogues read, a physics world and a new game
// record named `record` made current: the base of the tiny scene fixtures.
class PhysicsGameFixture : public GameFixture {
protected:
  PhysicsGameFixture(std::filesystem::path content, std::string group, std::string record)
      : GameFixture(std::move(content), std::move(group)), record_(std::move(record)) {}

  void SetUp() override {
    GameFixture::SetUp();
    {
      engine::LogCapture quiet;
      Furrowkin::TheData::LoadCatalogues("");
    }
    physics_ = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics_.get());
    Furrowkin::PlayerData::NewGame(record_);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(physics_.get());
    physics_.reset();
    GameFixture::TearDown();
  }

  std::unique_ptr<engine::PhysicsWorld> physics_;

private:
  std::string record_;
};

} // namespace fk_test
