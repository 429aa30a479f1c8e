#pragma once
// A tiny headless farm for the player and world tests: the content of
// tests/data/content/farmyard (items, levels, templates, a yard scene), a
// data folder of the test's own, a physics world, and frames at a fixed step.

#include "game/game_fixture.h"

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/player_data.h"
#include "game/core/the_data.h"
#include "game/core/the_game.h"
#include "game/player/player_character.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fk_test {

inline std::filesystem::path FarmyardContent() {
  return std::filesystem::path(FURROWKIN_SOURCE_DIR) / "tests/data/content/farmyard";
}

class FarmyardTest : public PhysicsGameFixture {
protected:
  FarmyardTest() : PhysicsGameFixture(FarmyardContent(), "furrowkin-farmyard-tests", "farmyard") {}

  // Loads the yard (controller, floor, a tree, a rock and an apple) and runs
  // its first frame.
  static void StartYard() {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("yard"));
    Frame();
  }
  // Saves the record, forgets it, reads it back and starts the yard again.
  static void SaveAndReload() {
    Furrowkin::PlayerData::Save("farmyard", Furrowkin::PlayerData::Get());
    Furrowkin::PlayerData::Unload();
    ASSERT_NE(Furrowkin::PlayerData::Load("farmyard"), nullptr);
    StartYard();
  }
  // A player from templates/player, created but not yet woken: it wakes
  // once `Wake` is called on the result's holder (the id is set first: the
  // inventory is looked up when the character wakes).
  static Furrowkin::PlayerCharacter* CreatePlayer(glm::vec3 pos, int id) {
    engine::GameObject* holder = engine::GameObject::Create("Player holder");
    holder->SetActive(false);
    auto* prefab = engine::AssetDatabase::Get<engine::Template>("templates/player");
    engine::GameObject* object =
        prefab->Instantiate(pos, glm::quat(1, 0, 0, 0), &holder->transform());
    auto* player = object->GetComponent<Furrowkin::PlayerCharacter>();
    player->player_id = id;
    return player;
  }
  static void Wake(Furrowkin::PlayerCharacter* player) {
    player->transform().Parent()->gameObject().SetActive(true);
  }
  // A player woken and started (its first frame ran).
  static Furrowkin::PlayerCharacter* SpawnPlayer(glm::vec3 pos = glm::vec3(0.0f), int id = 0) {
    Furrowkin::PlayerCharacter* player = CreatePlayer(pos, id);
    Wake(player);
    Frame();
    return player;
  }
  template <typename T> static T* Asset(const std::string& path) {
    return engine::AssetDatabase::Get<T>(path);
  }
  static engine::GameObject* Find(const std::string& name) {
    return engine::GameObject::Find(name);
  }
};

} // namespace fk_test
