#pragma once
// Loading scenes by name or build index. A load replaces every loaded scene
// and is carried out at the frame boundary: the old scenes are torn down and
// flushed (objects marked to survive loads are kept, root objects only),
// then every object of the new scene is created, its fields and references
// set, and only then Awake/OnEnable run in (execution order, file order).
// Scene names are the file names of the build list's scenes (build.json).

#include "engine/core/event.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;

class SceneManager {
public:
  // Asks for the scene to be loaded at the next frame boundary; a later
  // request in the same frame replaces an earlier one. False, with a log
  // line and nothing changed, when no scene of that name or index exists.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int build_index);
  // Loads at once: for start-up, tools and tests, never from inside an update.
  static bool LoadSceneNow(std::string_view name);
  static bool LoadSceneNow(int build_index);
  // Loads the active scene again (at the frame boundary).
  static bool ReloadScene();
  static bool IsLoadPending();

  // True when a scene of this name is in the build list and could be read.
  static bool SceneExists(std::string_view name);
  // The build index of the scene of that name, or -1.
  static int BuildIndexOf(std::string_view name);
  static int SceneCountInBuild();
  // The name of the scene at a build index, or "".
  static std::string SceneNameAt(int build_index);

  // The last scene loaded ("" and -1 before the first load).
  static const std::string& ActiveSceneName();
  static int ActiveSceneBuildIndex();

  // Keeps a root object (and its children) alive through scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // Fired after a scene's objects have had Awake/OnEnable: (name, build index).
  static Event<const std::string&, int>& SceneLoaded();
};

} // namespace engine
