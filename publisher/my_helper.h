#pragma once
// Small look-ups the publisher's screens share: children found by name in a
// hierarchy (the names are the contract with the screen content), the
// host-side singletons, and hiding an object the host said is not offered.

#include "engine/core/game_object.h"

#include <initializer_list>
#include <string_view>

class MyHelper {
public:
  // The child of `root` with that name, else the first match of a
  // depth-first search through root's children in order; nullptr when none
  // (or no root).
  static engine::Transform* FindChild(engine::Transform* root, std::string_view name);
  template <typename T> static T* FindChild(engine::Transform* root, std::string_view name) {
    engine::Transform* child = FindChild(root, name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
  }
  // Follows names one FindChild at a time: {"主页", "金币", "金币激励"}.
  static engine::Transform* FindPath(engine::Transform* root,
                                     std::initializer_list<std::string_view> names);
  static engine::GameObject* FindPathObject(engine::Transform* root,
                                            std::initializer_list<std::string_view> names);

  // The first live instance of T on an active object in any loaded scene;
  // otherwise a new object named after the type, carrying a new T, marked
  // to survive scene loads.
  template <typename T> static T* Create() {
    if (T* found = engine::GameObject::FindObjectOfType<T>()) return found;
    return CreateSurvivor(T::kTypeName)->template AddComponent<T>();
  }

  // Writes "隐藏" and the object's name to the log and deactivates it.
  static void Hide(engine::GameObject& object);

  // Activates or deactivates the object, when there is one.
  static void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
  }

private:
  static engine::GameObject* CreateSurvivor(std::string_view name);
};
