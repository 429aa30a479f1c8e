#pragma once
// A tiny headless world for the player side: physics, a navigation mesh that
// bakes from the floor, input fed event by event, and helpers that build a
// floor, obstacles, a camera, the controls and a character in code.

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/core/player_data.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/player/the_camera.h"
#include "tests/game/feed_input.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fk_player_test {

using fk_test::FeedBackend;

class PlayerWorldTest : public ::testing::Test {
protected:
  static constexpr float kDelta = 1.0f / 60.0f;

  void SetUp() override {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data_ = std::filesystem::temp_directory_path() / "furrowkin-player-tests" /
            (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::SetDataFolder(data_);
    Furrowkin::PlayerData::Unload();

    physics_ = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics_.get());
    navmesh_ = std::make_unique<engine::NavMesh>(physics_.get());
    navmesh_->MakeCurrent();
    engine::World::Get().AddSystem(navmesh_.get());
    auto backend = std::make_unique<FeedBackend>();
    feed_ = backend.get();
    input_ = std::make_unique<engine::InputSystem>(std::move(backend));
    engine::World::Get().AddSystem(input_.get());
  }

  void TearDown() override {
    engine::World::Get().Reset();
    for (engine::EngineSystem* system :
         std::vector<engine::EngineSystem*>{input_.get(), navmesh_.get(), physics_.get()})
      engine::World::Get().RemoveSystem(system);
    input_.reset();
    navmesh_.reset();
    physics_.reset();
    engine::Input::Reset();
    Furrowkin::PlayerData::Unload();
    std::filesystem::remove_all(data_);
  }

  // ---- frames and input ----
  static void Frame(float delta = kDelta) { engine::World::Get().Frame(delta); }
  static void Frames(int n, float delta = kDelta) {
    for (int i = 0; i < n; ++i) Frame(delta);
  }
  // Events reported at the start of the next frame.
  void Feed(FeedBackend::Events events) { feed_->Next(std::move(events)); }
  void Key(engine::KeyCode key, bool down) {
    // Key and state are captured by value because the function runs in a later frame.
    Feed([key, down](engine::InputSink& s) { s.OnKey(key, down); });
  }
  void Pointer(glm::vec2 position) {
    Feed([position](engine::InputSink& s) { s.OnMouseMove(position); });
  }
  void Button(int button, bool down) {
    Feed([button, down](engine::InputSink& s) {
      s.OnMouseButton(static_cast<engine::MouseButton>(button), down);
    });
  }
  // A left click where the main camera sees `world`: pressed one frame,
  // released the next.
  void ClickWorld(glm::vec3 world) {
    // The result is empty when the camera cannot see the point. A failed ASSERT leaves this helper
    // but not the test that called it, so the checks after the call still run.
    std::optional<glm::vec2> screen = engine::Camera::MainWorldToScreen(world);
    ASSERT_TRUE(screen.has_value());
    // The move is queued before the button, so the press already happens at the new position. Two
    // frames have passed when this returns, which tests that count frames must include.
    Pointer(*screen);
    Button(0, true);
    Frame();
    Button(0, false);
    Frame();
  }

  // ---- the scene ----
  // A floor on the floor layer, `size` metres square, its top at y = 0.
  engine::GameObject* MakeFloor(float size = 40.0f) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(engine::Layers::kFloor);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(size, 1.0f, size);
    // The box is 1 m thick, so a centre at -0.5 puts its top at 0. With the default size it
    // reaches from -20 to 20 in x and z.
    box->center = glm::vec3(0.0f, -0.5f, 0.0f);
    return floor;
  }
  // A solid box standing on the floor.
  engine::GameObject* MakeWall(glm::vec3 center, glm::vec3 size,
                               int layer = engine::Layers::kDefault) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(layer);
    // `center` is the middle of the box, so a wall 2 m high needs y = 1 to stand on the floor.
    wall->transform().SetPosition(center);
    wall->AddComponent<engine::BoxCollider>()->size = size;
    return wall;
  }
  // A camera at `position` looking at `target`, with the follow controller
  // when asked.
  engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 target, bool controller = false) {
    engine::World::Get().BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform().SetPosition(position);
    go->transform().LookAt(target);
    auto* camera = go->AddComponent<engine::Camera>();
    if (controller) {
      auto* follow = go->AddComponent<Furrowkin::TheCamera>();
      // The offset runs from the target to the camera, so following keeps the view the caller
      // asked for. It is set before the batch ends.
      follow->follow_offset = position - target;
    }
    engine::World::Get().EndBatch();
    return camera;
  }
  Furrowkin::PlayerControls* MakeControls() {
    engine::GameObject* go = engine::GameObject::Create("Controls");
    // Both components share one object. The caller gets the controls back and finds the mouse
    // through PlayerControlsMouse::Get().
    go->AddComponent<Furrowkin::PlayerControlsMouse>();
    return go->AddComponent<Furrowkin::PlayerControls>();
  }
  // A character of the usual size, feet at `position`.
  Furrowkin::PlayerCharacter* MakePlayer(glm::vec3 position, bool use_navmesh = true, int id = 0) {
    // The flags and the id are set inside the batch, so the character has them by the time it
    // ends. Set later, the id could miss the look-ups by id.
    engine::World::Get().BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->transform().SetPosition(position);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // The character is moved by its own code, so gravity is off, and frozen rotation keeps
    // contacts from tipping the capsule over.
    body->use_gravity = false;
    body->SetFreezeRotation(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    // Half the height of 1.8 is 0.9, which puts the bottom of the capsule at the object's own
    // position, its feet.
    capsule->center = glm::vec3(0.0f, 0.9f, 0.0f);
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    auto* character = go->AddComponent<Furrowkin::PlayerCharacter>();
    character->use_navmesh = use_navmesh;
    character->player_id = id;
    engine::World::Get().EndBatch();
    return character;
  }

  // Distance on the ground, without height, so a small vertical shift from physics does not count
  // as movement.
  static float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  // Borrowed from `input_`, which owns the backend, so it is valid only as long as that system
  // lives.
  FeedBackend* feed_ = nullptr;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavMesh> navmesh_;
  std::unique_ptr<engine::InputSystem> input_;
  std::filesystem::path data_;

private:
};

} // namespace fk_player_test
