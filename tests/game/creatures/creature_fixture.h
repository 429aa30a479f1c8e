#pragma once
// A tiny headless pasture for the creature tests: the content of
// tests/data/content/creatures (a walking box creature, one that follows
// navigation-mesh paths, a striking dummy, livestock with their food and
// products, spawn kinds), a physics world and a navigation mesh, a new game
// record and the pasture scene (controller and a 60 m floor) started.

#include "game/game_fixture.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/nav_mesh_tool.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"
#include "game/creatures/character.h"
#include "game/data/character_data.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fk_creatures {

inline std::filesystem::path CreaturesContent() {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/data/content/creatures";
}

class CreatureTest : public fk_test::GameFixture {
protected:
  static constexpr float kStep = 0.02f;

  CreatureTest() : GameFixture(CreaturesContent(), "furrowkin-creature-tests") {}

  void SetUp() override {
    GameFixture::SetUp();
    {
      engine::LogCapture quiet;
      Furrowkin::TheData::LoadCatalogues("");
    }
    engine::Time::SetFixedDeltaTime(kStep);
    Furrowkin::NavMeshTool::thread_list.Clear();
    engine::NavMesh::ClearMemoryCache();
    physics_ = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics_.get());
    navmesh_ = std::make_unique<engine::NavMesh>(physics_.get());
    navmesh_->MakeCurrent();
    engine::World::Get().AddSystem(navmesh_.get());
    Furrowkin::PlayerData::NewGame("pasture");
    StartPasture();
  }

  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(navmesh_.get());
    engine::World::Get().RemoveSystem(physics_.get());
    navmesh_.reset();
    physics_.reset();
    engine::NavMesh::ClearMemoryCache();
    Furrowkin::NavMeshTool::thread_list.Clear();
    GameFixture::TearDown();
  }

  // ---- the world ----
  static void StartScene(const std::string& scene) {
    engine::LogCapture quiet; // no UI root, audio or menus here
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    Frame();
  }
  static void StartPasture() { StartScene("pasture"); }
  // Saves the record, forgets it, reads it back and starts the pasture again.
  static void SaveAndReload() {
    Furrowkin::PlayerData::Save("pasture", Furrowkin::PlayerData::Get());
    Furrowkin::PlayerData::Unload();
    ASSERT_NE(Furrowkin::PlayerData::Load("pasture"), nullptr);
    StartPasture();
  }
  static void SetTotalTime(float total) {
    Record().day = 1 + static_cast<int>(total / 24.0f);
    Record().day_time = total - static_cast<float>(Record().day - 1) * 24.0f;
  }
  // Frames of one physics step each, `seconds` long in all.
  static void Run(float seconds) {
    int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(kStep);
  }
  // A static box obstacle on the default layer.
  static engine::GameObject* Wall(glm::vec3 position, glm::vec3 size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::Layers::kDefault);
    wall->transform().SetPosition(position);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    return wall;
  }

  // ---- things in it ----
  template <typename T> static T* Asset(const std::string& path) {
    return engine::AssetDatabase::Get<T>(path);
  }
  static engine::GameObject* Place(const std::string& template_path, glm::vec3 pos) {
    auto* prefab = Asset<engine::Template>(template_path);
    EXPECT_NE(prefab, nullptr) << template_path;
    return prefab ? prefab->Instantiate(pos, glm::quat(1, 0, 0, 0)) : nullptr;
  }
  // A creature made from a template (not recorded), after its first frame.
  static Furrowkin::Character* Creature(const std::string& template_path, glm::vec3 pos) {
    engine::GameObject* object = Place(template_path, pos);
    Frame(kStep);
    return object ? object->GetComponent<Furrowkin::Character>() : nullptr;
  }
  static const Furrowkin::CharacterData* Kind(const std::string& id) {
    return Furrowkin::CharacterData::Get(id);
  }

  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavMesh> navmesh_;
};

} // namespace fk_creatures
