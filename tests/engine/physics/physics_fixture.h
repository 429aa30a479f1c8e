#pragma once
// A tiny headless scene with a physics world, stepped one physics step per
// frame.

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace physics_test {

inline constexpr float kStep = 0.02f;

// Writes down every contact call as "<call> <other object's name>".
class ContactLog : public engine::Component {
public:
  std::vector<std::string> events;
  void OnTriggerEnter(engine::Collider* other) override {
    events.push_back("TriggerEnter " + other->gameObject().name());
  }
  void OnTriggerExit(engine::Collider* other) override {
    events.push_back("TriggerExit " + other->gameObject().name());
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("CollisionEnter " + c.game_object->name());
  }
  void OnCollisionExit(const engine::Collision& c) override {
    events.push_back("CollisionExit " + c.game_object->name());
  }
};

// Drives its body at a fixed velocity every physics step, as the game does.
class Driver : public engine::Component {
public:
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Time::SetFixedDeltaTime(kStep);
    physics = std::make_unique<engine::PhysicsWorld>();
    engine::World::Get().AddSystem(physics.get());
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::World::Get().RemoveSystem(physics.get());
    physics.reset();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kStep);
  }

  engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                          int layer = 0, bool trigger = false) {
    // Fields are set before the collider is enabled, as content loading does.
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->is_trigger = trigger;
    engine::World::Get().EndBatch();
    return o;
  }

  // A capsule body on `layer` standing at `position`, gravity off, upright.
  engine::GameObject* Walker(const std::string& name, glm::vec3 position, int layer = 0) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->use_gravity = false;
    body->SetFreezeRotation(true);
    engine::World::Get().EndBatch();
    return o;
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
};

} // namespace physics_test
