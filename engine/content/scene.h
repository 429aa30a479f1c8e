#pragma once
// A scene file (content/scenes/NAME.json): the objects and template
// instances a scene starts with. Loaded as an asset; the SceneManager
// creates its objects. docs/content.md describes the file.

#include "engine/core/asset.h"
#include "engine/core/reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Blueprint;
class GameObject;
class Transform;

class Scene : public Asset {
public:
  FK_REFLECT(Scene)
  FK_REFLECT_END

  Scene();
  ~Scene() override;

  // The scene's name: its file name without extension ("farm").
  std::string name() const { return asset_name(); }
  // Creates every object of the scene in the active scene of the World, in
  // file order, Awake/OnEnable after all fields and references are set.
  std::vector<GameObject*> Instantiate() const;
  const Blueprint& blueprint() const { return *blueprint_; }

private:
  friend class ContentSet;
  std::unique_ptr<Blueprint> blueprint_;
};

} // namespace engine
