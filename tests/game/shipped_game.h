#pragma once
// The engine systems a headless run of the shipped game has, in the test's
// own process: headless render, input (scripted, or none), physics,
// navigation, null audio and UI. The content is loaded by the test.

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

#include <memory>
#include <utility>

namespace fk_test {

class ShippedGameEngine {
public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ShippedGameEngine(engine::InputScript script = engine::InputScript())
      : ShippedGameEngine(std::make_unique<engine::ScriptedInputBackend>(std::move(script))) {}
  // Input from a back end of the test's own (events handed over frame by frame).
  explicit ShippedGameEngine(std::unique_ptr<engine::InputBackend> input) {
    engine::World& world = engine::World::Get();
    render_ = engine::RenderSystem::CreateHeadless();
    world.AddSystem(render_.get());
    input_ = std::make_unique<engine::InputSystem>(std::move(input));
    world.AddSystem(input_.get());
    physics_ = std::make_unique<engine::PhysicsWorld>();
    world.AddSystem(physics_.get());
    navmesh_ = std::make_unique<engine::NavMesh>(physics_.get());
    navmesh_->MakeCurrent();
    world.AddSystem(navmesh_.get());
    engine::AudioSystem::Start(engine::AudioBackend::Null);
    engine::UISystem::Start();
  }
  ~ShippedGameEngine() {
    engine::World& world = engine::World::Get();
    world.Reset();
    engine::UISystem::Shutdown();
    engine::AudioSystem::Shutdown();
    world.RemoveSystem(navmesh_.get());
    world.RemoveSystem(physics_.get());
    world.RemoveSystem(input_.get());
    world.RemoveSystem(render_.get());
  }
  ShippedGameEngine(const ShippedGameEngine&) = delete;
  ShippedGameEngine& operator=(const ShippedGameEngine&) = delete;

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }

private:
  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavMesh> navmesh_;
};

} // namespace fk_test
