/*
 * Turns a flat list of nodes, with component prototypes and references between them, into live
 * objects, and merges one list into another. A node names its parent by index, negative for a
 * root, and must come after it in the list. Create first builds the objects and copies the
 * prototypes' fields, then fills in the references, since a target may come later than the node
 * that refers to it. The two instantiating methods keep a World batch open around all of this.
 */
#include "engine/content/blueprint.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

size_t Blueprint::RootCount() const {
  size_t n = 0;
  for (const Node& node : nodes_) n += node.parent < 0;
  return n;
}

// When several children share the name, the first in the list wins.
int Blueprint::FindChild(int parent, std::string_view name) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent == parent && nodes_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Returns the index where the first appended node lands. Appending to 3 nodes, the other list's
// node 2 with parent 0 becomes node 5 with parent 3, and its roots go under `parent`.
int Blueprint::Append(const Blueprint& other, int parent) {
  int base = static_cast<int>(nodes_.size());
  for (const Node& source : other.nodes_) {
    Node node;
    node.name = source.name;
    node.tag = source.tag;
    node.parent = source.parent < 0 ? parent : source.parent + base;
    node.layer = source.layer;
    node.active = source.active;
    node.position = source.position;
    node.rotation = source.rotation;
    node.scale = source.scale;
    for (const ComponentEntry& c : source.components) {
      ComponentEntry copy;
      copy.type = c.type;
      copy.enabled = c.enabled;
      // The copy gets a prototype of its own, so neither blueprint depends on the other's
      // lifetime.
      copy.prototype = c.type->create_component();
      c.type->CopyFields(c.type->component_address(copy.prototype.get()),
                         c.type->component_address(c.prototype.get()));
      node.components.push_back(std::move(copy));
    }
    nodes_.push_back(std::move(node));
  }
  for (const Reference& r : other.references_) {
    Reference copy = r;
    // Only node indices shift; component indices count within their node and stay valid.
    copy.node += base;
    copy.target_node += base;
    references_.push_back(std::move(copy));
  }
  return base;
}

void Blueprint::Create(Transform* parent, std::vector<GameObject*>& objects) const {
  objects.assign(nodes_.size(), nullptr);
  // The new components of every node, node after node (one allocation per
  // instance: scene starts make thousands): node i's begin at first[i].
  std::vector<size_t> first(nodes_.size());
  // For nodes with 2, 0 and 3 components, first becomes 0, 2, 2 and count 5, so component 1 of
  // node 2 is found at 3.
  size_t count = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    first[i] = count;
    count += nodes_[i].components.size();
  }
  std::vector<Component*> components;
  components.reserve(count);
  auto component_of = [&](int node, int index) {
    return components[first[static_cast<size_t>(node)] + static_cast<size_t>(index)];
  };
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    // The parent's object must exist by now, which is why parents have to precede their children.
    Transform* under =
        node.parent >= 0 ? &objects[static_cast<size_t>(node.parent)]->transform() : parent;
    GameObject* object = GameObject::Create(node.name, under);
    objects[i] = object;
    if (!node.tag.empty()) object->SetTag(node.tag);
    if (node.layer != 0) object->SetLayer(node.layer);
    Transform& t = object->transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    object->ReserveComponents(node.components.size());
    for (const ComponentEntry& entry : node.components) {
      Component* c = object->AddComponent(*entry.type);
      // A component that could not be added still takes its place as null; leaving it out would
      // shift the index of every component after it.
      components.push_back(c);
      if (!c) continue;
      entry.type->CopyFields(entry.type->component_address(c),
                             entry.type->component_address(entry.prototype.get()));
      if (!entry.enabled) c->SetEnabled(false);
    }
    if (!node.active) object->SetActive(false);
  }
  for (const Reference& r : references_) {
    Component* owner = component_of(r.node, r.component);
    if (!owner) continue;
    const TypeInfo& type =
        *nodes_[static_cast<size_t>(r.node)].components[static_cast<size_t>(r.component)].type;
    const ValueType* vt = nullptr;
    // The path is followed anew inside the created component, to reach this instance's field and
    // not the prototype's. A path that leads nowhere leaves the field as copied.
    void* address = FollowFieldPath(type, type.component_address(owner), r.path, &vt);
    if (!address || !vt) continue;
    GameObject* target = objects[static_cast<size_t>(r.target_node)];
    if (vt->kind == ValueKind::ObjectRef) {
      vt->set_object(address, target);
    } else if (vt->kind == ValueKind::ComponentRef && r.target_component >= 0) {
      vt->set_component(address, component_of(r.target_node, r.target_component));
    }
  }
}

std::vector<GameObject*> Blueprint::Instantiate(Transform* parent) const {
  World& world = World::Get();
  world.BeginBatch();
  std::vector<GameObject*> objects;
  Create(parent, objects);
  std::vector<GameObject*> roots;
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) roots.push_back(objects[i]);
  world.EndBatch();
  return roots;
}

GameObject* Blueprint::InstantiateAt(glm::vec3 position, glm::quat rotation,
                                     Transform* parent) const {
  // Returning before the batch begins leaves none open.
  if (nodes_.empty()) return nullptr;
  World& world = World::Get();
  world.BeginBatch();
  std::vector<GameObject*> objects;
  Create(parent, objects);
  // Replaces the position and rotation stored for the first node, but not its scale. Any further
  // roots stay where the blueprint puts them, and only the first is returned.
  objects.front()->transform().SetPositionAndRotation(position, rotation);
  world.EndBatch();
  return objects.front();
}

} // namespace engine
