#pragma once
// The data registry: one in every gameplay scene, created before anything
// else. It refills every definition catalogue from the content, makes sure
// the scene has the shared UI root, audio manager and action selector
// (creating them from the AssetData templates when the scene's author placed
// none), and holds the two global settings assets.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Template;
}

namespace Furrowkin {

class AssetData;
class GameData;

class TheData : public engine::Component {
public:
  // Before the game controller and everything else.
  static constexpr int kExecutionOrder = -10000;

  // ---- settings ----
  const GameData* data = nullptr;
  const AssetData* assets = nullptr;
  // Content folder the catalogues are read from ("" for the whole content).
  std::string load_folder;

  void Awake() override;
  void OnDestroy() override;

  // The registry of the scene; found among the scene's objects (and
  // remembered) when none is remembered.
  static TheData* Get();

  // Empties and refills every definition catalogue from `folder`.
  static void LoadCatalogues(const std::string& folder);

  FK_REFLECT(TheData)
  FK_FIELD(data)
  FK_FIELD(assets)
  FK_FIELD(load_folder)
  FK_REFLECT_END

private:
  // Creates the object from `prefab` unless a live component of the class
  // named `type_name` exists.
  void EnsureSceneHas(const char* type_name, const engine::Template* prefab);

  static inline engine::Handle<TheData> instance_;
};

} // namespace Furrowkin
