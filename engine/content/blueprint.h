#pragma once
// A parsed object tree, ready to be created many times: nodes with their
// names, transforms and component prototypes whose reflected fields hold the
// values from the file. Templates and scenes are blueprints. Creating one
// copies the prototypes' reflected fields into new components (never
// re-reading JSON, never copying run-time state) and then sets the
// references between nodes, which are kept as node indices.

#include "engine/content/field_json.h"
#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Blueprint {
public:
  struct ComponentEntry {
    const TypeInfo* type = nullptr;
    std::unique_ptr<Component> prototype; // never registered with the World
    bool enabled = true;
  };
  struct Node {
    std::string name;
    std::string tag;
    int parent = -1; // index of an earlier node; -1 for a root
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f}; // local
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentEntry> components;
  };
  // "node's component's field path refers to target node (or its component)".
  struct Reference {
    int node = 0;
    int component = 0;
    FieldPath path;
    int target_node = 0;
    int target_component = -1; // -1: the object itself
  };

  Blueprint() = default;
  Blueprint(Blueprint&&) = default;
  Blueprint& operator=(Blueprint&&) = default;

  // Creates every node, in order, inside one World batch, so Awake and
  // OnEnable come only after every field and reference is set. Roots go
  // under `parent` at their own local pose. Returns the roots.
  std::vector<GameObject*> Instantiate(Transform* parent = nullptr) const;
  // The same for a one-root blueprint, its root placed at a world pose.
  GameObject* InstantiateAt(glm::vec3 position, glm::quat rotation, Transform* parent) const;

  // Appends a copy of `other` (prototypes copied, references shifted), its
  // roots under node `parent` (-1: as roots). Returns the first new index.
  int Append(const Blueprint& other, int parent);

  std::vector<Node>& nodes() { return nodes_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  std::vector<Reference>& references() { return references_; }
  const std::vector<Reference>& references() const { return references_; }
  bool empty() const { return nodes_.empty(); }
  size_t RootCount() const;
  // The first node named `name` under `parent` (-1: among the roots), or -1.
  int FindChild(int parent, std::string_view name) const;

private:
  void Create(Transform* parent, std::vector<GameObject*>& objects) const;

  std::vector<Node> nodes_;
  std::vector<Reference> references_;
};

} // namespace engine
