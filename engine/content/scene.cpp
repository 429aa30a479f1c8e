/*
 * Gives each scene a Blueprint of its own and leaves creating the objects to it.
 */
#include "engine/content/scene.h"

#include "engine/content/blueprint.h"

namespace engine {

Scene::Scene() : blueprint_(std::make_unique<Blueprint>()) {}
// Defined here because deleting the Blueprint needs its full type, which the header only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Instantiate() const {
  return blueprint_->Instantiate(nullptr);
}

} // namespace engine
