/*
 * Starts a level in a fixed order: choose the scene from the saved level, make sure it exists,
 * check stamina, load.
 */
#include "publisher/home_src.h"

#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/type_registry.h"
#include "publisher/ad_more.h"

#include <string>

FK_COMPONENT(homeSrc)
FK_METHOD(homeSrc, 开始游戏)

void homeSrc::开始游戏() {
  // Adding in 64 bits keeps a saved level at the int maximum from overflowing; a saved 4 gives
  // scene "5".
  std::string scene = std::to_string(int64_t{engine::Prefs::GetInt("Level", 0)} + 1);
  if (!engine::SceneManager::SceneExists(scene)) {
    engine::LogWarning("Scene don't exist: " + scene + "; starting at " + first_level);
    scene = first_level;
    // Nothing is spent on a start that cannot happen.
    if (!engine::SceneManager::SceneExists(scene)) {
      engine::LogError("Scene don't exist: " + scene);
      return;
    }
  }
  if (spend_stamina) {
    AdMore* more = engine::GameObject::FindObjectOfType<AdMore>();
    // When no AdMore is found the start goes ahead without a stamina check.
    if (more && !more->judgeHaveTiLi()) return;
  }
  engine::SceneManager::LoadScene(scene);
}
