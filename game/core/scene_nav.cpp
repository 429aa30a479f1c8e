/*
 * Forwards each call to the engine's scene manager and keeps no state; the existence check also
 * answers false for an empty name without asking it.
 */
#include "game/core/scene_nav.h"

#include "engine/content/scene_manager.h"

namespace Furrowkin {

void SceneNav::GoTo(const std::string& scene) {
  engine::SceneManager::LoadScene(scene);
}

std::string SceneNav::GetCurrentScene() {
  return engine::SceneManager::ActiveSceneName();
}

void SceneNav::RestartLevel() {
  engine::SceneManager::ReloadScene();
}

bool SceneNav::DoSceneExist(const std::string& scene) {
  return !scene.empty() && engine::SceneManager::SceneExists(scene);
}

} // namespace Furrowkin
