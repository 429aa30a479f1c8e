#pragma once
// Meshes by the names content uses: a built-in shape ("Box", "Sphere", ...,
// see primitives.h) or a glTF model under the content folder
// ("meshes/cow.gltf", "meshes/cow.glb"). A model becomes one mesh with one
// submesh per glTF primitive, its node transforms applied, mirrored from
// glTF's right-handed frame into the engine's left-handed one. Each name is
// loaded once; a file that cannot be read gives nullptr and one log line.

#include <memory>
#include <string>

namespace engine {

class Mesh;

class ModelLoader {
public:
  static std::shared_ptr<Mesh> LoadMesh(const std::string& name);
  // Whether glTF files can be read in this build.
  static bool CanLoadGltf();
};

} // namespace engine
