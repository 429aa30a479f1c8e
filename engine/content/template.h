#pragma once
// A template ("blueprint" of an object tree) loaded from a content file such
// as content/templates/door.json. It is an asset, so a field can refer to it
// by path (`const Template* item_prefab = nullptr;`). Instantiating copies
// the reflected field values parsed once at load; references between the
// template's own objects point into the new copy.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

class Blueprint;
class GameObject;
class Transform;

class Template : public Asset {
public:
  FK_REFLECT(Template)
  FK_REFLECT_END

  Template();
  ~Template() override;

  // The root at a world position and rotation, under `parent` when given.
  // Every object gets Awake/OnEnable only after all of them exist and have
  // their fields set. nullptr (with a log line) for a template that failed to load.
  GameObject* Instantiate(glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr) const;
  // At a world position with the template's own rotation.
  GameObject* Instantiate(glm::vec3 position, Transform* parent = nullptr) const;
  // At the template's own local position and rotation under `parent`.
  GameObject* Instantiate(Transform* parent = nullptr) const;

  // The template's own rotation (its root's).
  glm::quat rotation() const;
  const Blueprint& blueprint() const { return *blueprint_; }
  bool IsUsable() const;

private:
  friend class ContentSet;
  std::unique_ptr<Blueprint> blueprint_;
  enum class BuildState { NotBuilt, Building, Built } build_state_ = BuildState::NotBuilt;
};

} // namespace engine
