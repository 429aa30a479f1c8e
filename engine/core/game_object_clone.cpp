// Copies of live objects and components created by class name: the two
// GameObject operations that go through the type registry.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <unordered_map>

namespace engine {

namespace {

// Carries the state of one Instantiate call: the maps lead from each original to its copy, and
// copied lists the new components whose references are rewired after the whole tree exists.
struct CloneState {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  std::vector<std::pair<const TypeInfo*, Component*>> copied;
};

} // namespace

Component* GameObject::AddComponentByTypeName(std::string_view type_name) {
  const TypeInfo* type = TypeRegistry::FindComponent(type_name);
  return type ? AddComponent(*type) : nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  // A type without a factory is turned away here, before the call through create_component below.
  if (type.category != TypeCategory::Component || !type.create_component) return nullptr;
  return AttachComponent(type.create_component(), type.class_index, type.execution_order,
                         type.phases);
}

// Copies reflected fields only: run-time state of the original (timers,
// caches, routines) never travels with the copy.
static GameObject* CloneTree(const GameObject& source, Transform* parent, CloneState& state) {
  GameObject* copy = GameObject::Create(source.name(), parent);
  state.objects.emplace(&source, copy);
  copy->SetTag(source.tag());
  copy->SetLayer(source.layer());
  Transform& t = copy->transform();
  t.SetLocalPosition(source.transform().LocalPosition());
  t.SetLocalRotation(source.transform().LocalRotation());
  t.SetLocalScale(source.transform().LocalScale());
  for (Component* c : source.Components()) {
    if (c->IsDestroying()) continue;
    const TypeInfo* type = TypeRegistry::Of(*c);
    if (!type || !type->create_component) {
      LogWarning("Instantiate: cannot copy an unregistered component on " + source.name());
      continue;
    }
    Component* n = copy->AddComponent(*type);
    if (!n) continue;
    // component_address turns the Component* into the address of the class itself, which
    // CopyFields needs. References still name the original's parts until Instantiate rewires them.
    type->CopyFields(type->component_address(n), type->component_address(c));
    if (!c->enabled()) n->SetEnabled(false);
    state.components.emplace(c, n);
    state.copied.emplace_back(type, n);
  }
  for (Transform* child : source.transform().Children())
    if (!child->gameObject().IsDestroying()) CloneTree(child->gameObject(), &t, state);
  // New objects start active, so an inactive flag is applied here, after the components and
  // children are in place.
  if (!source.ActiveSelf()) copy->SetActive(false);
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, glm::vec3 position,
                                    glm::quat rotation, Transform* parent) {
  World& world = World::Get();
  // The batch stays open until the references are rewired; each path out must reach EndBatch.
  world.BeginBatch();
  CloneState state;
  GameObject* root = CloneTree(original, parent, state);
  // Replaces the root's copied local position and rotation; children keep their local values and
  // so move with it, and the copied scale stays.
  root->transform().SetPositionAndRotation(position, rotation);
  // References into the original tree now point at the matching copies;
  // references to anything outside it are kept as they are.
  for (auto& [type, component] : state.copied) {
    // A second pass is needed because a parent's component is copied before its children: a field
    // naming a child has no copy to point to until CloneTree reaches that child.
    ForEachReference(*type, type->component_address(component),
                     [&state](const ValueType& vt, void* address) {
                       if (vt.kind == ValueKind::ObjectRef) {
                         // An empty reference gives nullptr, which is no key in the map, so it
                         // stays empty.
                         auto it = state.objects.find(vt.get_object(address));
                         if (it != state.objects.end()) vt.set_object(address, it->second);
                       } else if (vt.kind == ValueKind::ComponentRef) {
                         auto it = state.components.find(vt.get_component(address));
                         if (it != state.components.end()) vt.set_component(address, it->second);
                       }
                     });
  }
  world.EndBatch();
  return root;
}

} // namespace engine
