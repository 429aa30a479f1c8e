// The bundled farm and forest: their exits lead to each other's entries, the
// farm's house door opens and its pasture zone is found by identifier.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/world/door.h"
#include "game/world/exit_zone.h"
#include "game/world/selectable.h"
#include "game/world/zone.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fk_world_test {
namespace {

using Furrowkin::ExitZone;

// A copy of an exit's values, since the zones themselves go when the next scene loads. The
// go_to_index names an entry in the other scene, while entry_index is this exit's own number for
// arrivals.
struct ExitInfo {
  std::string to;
  int go_to_index = 0;
  int entry_index = 0;
};

class DemoScenesTest : public ::testing::Test {
protected:
  // Each test starts with an empty data folder under the temp directory and with no player data in
  // memory, so nothing from an earlier run or test is read back.
  void SetUp() override {
    engine::World::Get().Reset();
    data_ = std::filesystem::temp_directory_path() / "furrowkin-world-demo";
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::SetDataFolder(data_);
    Furrowkin::PlayerData::Unload();
    physics = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics.get());
    engine::AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
  }
  // The order matters. The world is emptied while the physics system still exists, and the system
  // is taken off the world before reset frees it, because the world was given only a raw pointer.
  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(physics.get());
    physics.reset();
    Furrowkin::PlayerData::Unload();
    std::filesystem::remove_all(data_);
  }

  // The scene's exits, after loading it; its file has no problem at all.
  std::vector<ExitInfo> Load(const std::string& scene) {
    // The problems were gathered when SetUp loaded the content. Only those of this scene's own
    // file count, so trouble in another file does not fail the test here.
    for (const engine::ContentProblem& problem : engine::AssetDatabase::Problems())
      EXPECT_NE(problem.file, "scenes/" + scene + ".json") << problem.ToString();
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    engine::World::Get().Frame(1.0f / 60.0f);
    std::vector<ExitInfo> exits;
    for (const ExitZone* exit : ExitZone::GetAll())
      exits.push_back({exit->scene, exit->go_to_index, exit->entry_index});
    return exits;
  }

  std::filesystem::path data_;
  std::unique_ptr<engine::PhysicsWorld> physics;
};

TEST_F(DemoScenesTest, ExitsLeadToEachOthersEntries) {
  std::map<std::string, std::vector<ExitInfo>> exits;
  for (const char* scene : {"farm", "forest"}) exits[scene] = Load(scene);
  for (const auto& [scene, list] : exits) {
    ASSERT_FALSE(list.empty()) << scene;
    for (const ExitInfo& exit : list) {
      if (exit.to.empty()) continue; // an entry only (the farm's doorstep of a morning)
      ASSERT_TRUE(exits.count(exit.to)) << scene << " leads to " << exit.to;
      bool arrives = false;
      for (const ExitInfo& back : exits[exit.to])
        arrives |= back.entry_index == exit.go_to_index && back.to == scene;
      EXPECT_TRUE(arrives) << scene << " -> " << exit.to << " entry " << exit.go_to_index;
    }
  }
}

TEST_F(DemoScenesTest, FarmHouseDoorOpensAndThePastureIsAZone) {
  Load("farm");
  std::vector<Furrowkin::Door*> doors = engine::GameObject::FindObjectsOfType<Furrowkin::Door>();
  ASSERT_EQ(doors.size(), 1u);
  Furrowkin::Door* door = doors.front();
  Furrowkin::Selectable* select = door->gameObject().GetComponent<Furrowkin::Selectable>();
  ASSERT_NE(select, nullptr);
  ASSERT_NE(door->hinge.Get(), nullptr) << "the door swings on its hinge";
  EXPECT_EQ(Furrowkin::Selectable::GetNearestAutoInteract(select->GetPosition(), 3.0f), select);

  // No player is passed, so the door has to open for a null one. The 60 frames after it are one
  // second, time for the swing to finish.
  select->Use(nullptr, select->GetPosition());
  for (int i = 0; i < 60; ++i) engine::World::Get().Frame(1.0f / 60.0f);
  EXPECT_TRUE(door->IsOpen());
  // The hinge's local rotation is compared with no rotation at all, so the angle between them is
  // how far the door has swung, checked to half a degree.
  EXPECT_NEAR(
      engine::mathf::Angle(door->hinge->transform().LocalRotation(), engine::mathf::Identity()),
      door->open_angle, 0.5f);

  ASSERT_EQ(Furrowkin::Zone::GetAll().size(), 1u);
  Furrowkin::Zone* pasture = Furrowkin::Zone::GetAll().front();
  EXPECT_TRUE(pasture->IsInside(pasture->transform().Position()));
  EXPECT_EQ(Furrowkin::Zone::Get(pasture->unique_id->unique_id), pasture);
}

} // namespace
} // namespace fk_world_test
