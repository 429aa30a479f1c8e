/*
 * Finds objects by name, hides them, and creates ones that outlast a scene. The path look-ups are
 * chains of FindChild, so a null root or a missing name ends in nullptr.
 */
#include "publisher/my_helper.h"

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"

#include <string>

engine::Transform* MyHelper::FindChild(engine::Transform* root, std::string_view name) {
  return root ? root->FindDeep(name) : nullptr;
}

engine::Transform* MyHelper::FindPath(engine::Transform* root,
                                      std::initializer_list<std::string_view> names) {
  engine::Transform* current = root;
  for (std::string_view name : names) {
    // The search goes on below the last match and does not backtrack: if the first "A" has no "B"
    // beneath it, a second "A" is not tried.
    current = FindChild(current, name);
    if (!current) return nullptr;
  }
  // An empty list of names gives back the root itself.
  return current;
}

engine::GameObject* MyHelper::FindPathObject(engine::Transform* root,
                                             std::initializer_list<std::string_view> names) {
  engine::Transform* found = FindPath(root, names);
  return found ? &found->gameObject() : nullptr;
}

void MyHelper::Hide(engine::GameObject& object) {
  engine::LogInfo("隐藏" + object.name());
  object.SetActive(false);
}

engine::GameObject* MyHelper::CreateSurvivor(std::string_view name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  engine::SceneManager::DontDestroyOnLoad(object);
  return object;
}
