/*
 * Gives renderer tests a known world and global state, and puts both back afterwards so that tests
 * do not affect each other. A derived fixture that overrides SetUp has to call this one first,
 * because the reset would discard objects made before it. The helpers return raw pointers to
 * components that belong to the world, so those are good until the world is reset. Materials are
 * held by the fixture instead.
 */
#pragma once
// A tiny headless scene for renderer tests: a fresh world, the default
// lighting, and helpers to place a camera, a sun and shapes.

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace render_test {

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::RenderSettings::Reset();
    // A fixed size gives the camera a known 4:3 view, so what is culled does not depend on an
    // earlier test.
    engine::Screen::SetSize(320, 240);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  // A camera at `position` looking at `target`.
  engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 target) {
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform().SetPosition(position);
    // LookAt works from the current position, so the object has to be placed first.
    go->transform().LookAt(target);
    return go->AddComponent<engine::Camera>();
  }

  // A sun shining along `direction`.
  engine::Light* MakeSun(glm::vec3 direction, float shadow_strength = 1.0f) {
    engine::GameObject* go = engine::GameObject::Create("Sun");
    go->transform().SetRotation(engine::mathf::LookRotation(direction));
    auto* light = go->AddComponent<engine::Light>();
    light->color = glm::vec4(1.0f);
    light->shadow_strength = shadow_strength;
    return light;
  }

  // The material is passed as a raw pointer, so something else must keep it alive while the shape
  // is drawn; Colored does that for the materials it makes.
  engine::MeshRenderer* MakeShape(engine::PrimitiveType type, glm::vec3 position,
                                  engine::Material* material, glm::vec3 scale = glm::vec3(1.0f)) {
    engine::GameObject* go = engine::GameObject::Create("Shape");
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Primitives::Shared(type));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
  }

  std::shared_ptr<engine::Material> Colored(glm::vec4 color, const char* shader = "Standard") {
    auto m = std::make_shared<engine::Material>(shader);
    m->color = color;
    materials_.push_back(m);
    return m;
  }

  // Keeps a reference to what Colored made until the fixture is destroyed. That comes after
  // TearDown has reset the world, so a test may drop its own pointer early.
  std::vector<std::shared_ptr<engine::Material>> materials_;
};

} // namespace render_test
