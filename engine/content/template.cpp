/*
 * Creates objects from a blueprint held by the template. Both overloads that take a position end
 * in InstantiateAt, while the parent-only one returns the first root the blueprint made. An empty
 * blueprint counts as a failed load: it gives a log line and nullptr.
 */
#include "engine/content/template.h"

#include "engine/content/blueprint.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Template::Template() : blueprint_(std::make_unique<Blueprint>()) {}
// Defined here because deleting through the unique_ptr needs the full Blueprint type, which the
// header only forward-declares.
Template::~Template() = default;

bool Template::IsUsable() const {
  return !blueprint_->empty();
}

// The identity for an empty blueprint, so the position-only Instantiate may call this before the
// overload it forwards to checks for emptiness.
glm::quat Template::rotation() const {
  return blueprint_->empty() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                             : blueprint_->nodes().front().rotation;
}

GameObject* Template::Instantiate(glm::vec3 position, glm::quat rotation, Transform* parent) const {
  if (blueprint_->empty()) {
    LogError("Template \"" + asset_path() + "\" could not be loaded; nothing was created");
    return nullptr;
  }
  return blueprint_->InstantiateAt(position, rotation, parent);
}

GameObject* Template::Instantiate(glm::vec3 position, Transform* parent) const {
  return Instantiate(position, rotation(), parent);
}

GameObject* Template::Instantiate(Transform* parent) const {
  if (blueprint_->empty()) {
    LogError("Template \"" + asset_path() + "\" could not be loaded; nothing was created");
    return nullptr;
  }
  std::vector<GameObject*> roots = blueprint_->Instantiate(parent);
  return roots.empty() ? nullptr : roots.front();
}

} // namespace engine
