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
  // The name that LoadMesh turns back into `mesh`: its own name for a built-in
  // shape or a loaded model, else a run-time key ("#mesh12") that finds it
  // while it lives (so copies of an object find a mesh built by code).
  static std::string NameFor(const std::shared_ptr<Mesh>& mesh);
  // Whether glTF files can be read in this build.
  static bool CanLoadGltf();
  // Reads the model `name` as LoadMesh would, without keeping or logging it:
  // false with the reason in `error` when LoadMesh would give nullptr (the
  // content check's way to find a broken model before a scene needs it).
  static bool Check(const std::string& name, std::string* error);
};

} // namespace engine
