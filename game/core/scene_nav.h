#pragma once
// The thin layer over the engine's scene loading that the game uses. Loads
// happen at the next frame boundary, replacing every loaded scene except the
// objects kept across loads.

#include <string>

namespace Furrowkin {

class SceneNav {
public:
  // Loads the scene of that name, replacing the loaded ones.
  static void GoTo(const std::string& scene);
  // The name of the active scene ("" before any scene was loaded).
  static std::string GetCurrentScene();
  // Loads the active scene again by its name.
  static void RestartLevel();
  // True when the build has a scene of that name.
  static bool DoSceneExist(const std::string& scene);
};

} // namespace Furrowkin
