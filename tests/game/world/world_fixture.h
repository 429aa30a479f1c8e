#pragma once
// A tiny headless scene for world objects: a physics world, no hooks from the
// HUD, the menus or the pointer, and helpers that place selectables and
// plain bodies.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "game/player/player_character.h"
#include "game/world/selectable.h"

#include <string>

namespace fk_world_test {

class WorldObjectsTest : public physics_test::PhysicsTest {
protected:
  // A selectable at `position`; `setup` sets its fields before it wakes.
  template <typename Setup>
  Furrowkin::Selectable* Select(const std::string& name, glm::vec3 position, Setup&& setup) {
    engine::World::Get().BeginBatch();
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* select = o->AddComponent<Furrowkin::Selectable>();
    setup(*o, *select);
    engine::World::Get().EndBatch();
    return select;
  }
  Furrowkin::Selectable* Select(const std::string& name, glm::vec3 position) {
    return Select(name, position, [](engine::GameObject&, Furrowkin::Selectable&) {});
  }

  // A player character with a capsule body (gravity off) at `position`. It
  // is switched off, so that it stands where the test puts it.
  Furrowkin::PlayerCharacter* Player(glm::vec3 position, int player_id = 0) {
    engine::GameObject* o = Walker("Player", position);
    engine::World::Get().BeginBatch();
    auto* player = o->AddComponent<Furrowkin::PlayerCharacter>();
    player->player_id = player_id;
    player->SetEnabled(false);
    engine::World::Get().EndBatch();
    return player;
  }

private:
};

} // namespace fk_world_test
