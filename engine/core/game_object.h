#pragma once
// A scene object: a name, a layer, an active flag, a Transform and a list of
// components. Objects are created and destroyed through the World; game code
// keeps them through Handle<GameObject>.

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
struct TypeInfo;

class GameObject {
public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // ---- creation and destruction ----
  // A new empty object in the active scene, under `parent` when given.
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
  // Marks the object and its children for destruction at the next flush
  // (after the current phase), or after `delay` seconds of engine time.
  static void Destroy(GameObject* object, float delay = 0.0f);
  static void Destroy(Component* component, float delay = 0.0f);
  // Destroys at once, calling OnDisable/OnDestroy now (editor-style tools
  // and tests; game code uses Destroy).
  static void DestroyImmediate(GameObject* object);
  // A copy of a live object tree, placed at `position`/`rotation` under
  // `parent` (copies reflected component fields; references inside the tree
  // point into the copy).
  static GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

  // ---- look-ups ----
  // The first active object with this name, in any loaded scene.
  static GameObject* Find(std::string_view name);
  // The first live component of type T on any active object (include
  // inactive objects when asked), in any loaded scene, survivors included.
  template <typename T> static T* FindObjectOfType(bool include_inactive = false);
  template <typename T> static std::vector<T*> FindObjectsOfType(bool include_inactive = false);

  template <typename T> T* AddComponent();
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  // On this object or any child, depth-first; inactive children only when asked.
  template <typename T> T* GetComponentInChildren(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  // On this object or the nearest parent that has one.
  template <typename T> T* GetComponentInParent() const;
  const std::vector<Component*>& Components() const { return component_list_; }
  // Adds a component through the type registry (content loading); nullptr
  // when no class of that name is registered.
  Component* AddComponentByTypeName(std::string_view type_name);
  // The same for a class already looked up (templates resolve theirs once);
  // nullptr for an abstract class.
  Component* AddComponent(const TypeInfo& type);
  // Makes room for `count` more components (a template knows how many it adds).
  void ReserveComponents(size_t count);

  // ---- state ----
  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = std::string(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene this object belongs to (the survivors' pseudo-scene is kSurvivorScene).
  int scene() const { return scene_; }
  static constexpr int kSurvivorScene = -1;
  bool IsDestroying() const { return destroying_; }
  // Unity-style "tag" used by a few content checks.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = std::string(tag); }

  Handle<GameObject> handle() const { return Handle<GameObject>(const_cast<GameObject*>(this)); }
  uint32_t slot_index() const { return slot_index_; }
  uint32_t slot_generation() const { return slot_generation_; }
  uint64_t creation_sequence() const { return sequence_; }

  // Calls the registered method `method` on every component of this object
  // that has one (FK_METHOD); false when none had it.
  bool SendMessage(std::string_view method);
  bool SendMessage(std::string_view method, std::string_view argument);

private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string_view name);
  // A new parent may change whether this object is active in the hierarchy.
  void OnParentChanged();
  Component* AttachComponent(std::unique_ptr<Component> component, uint32_t class_index,
                             int execution_order, uint8_t phases);
  template <typename T>
  static void CollectInChildren(const GameObject& object, bool include_inactive,
                                std::vector<T*>& out, bool first_only);

  std::string name_;
  std::string tag_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> component_list_;
  int layer_ = 0;
  int scene_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  uint32_t slot_index_ = 0;
  uint32_t slot_generation_ = 0;
  uint64_t sequence_ = 0;
};

// ---- templates ----

template <typename T> T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  return static_cast<T*>(AttachComponent(std::make_unique<T>(), detail::ComponentClassIndex<T>(),
                                         ExecutionOrderOf<T>::value, PhasesOf<T>()));
}

template <typename T> T* GameObject::GetComponent() const {
  for (Component* c : component_list_)
    if (auto* t = ComponentCast<T>(c); t && !c->IsDestroying()) return t;
  return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : component_list_)
    if (auto* t = ComponentCast<T>(c); t && !c->IsDestroying()) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(const GameObject& object, bool include_inactive,
                                   std::vector<T*>& out, bool first_only) {
  if (!include_inactive && !object.active_in_hierarchy_) return;
  for (Component* c : object.component_list_) {
    if (auto* t = ComponentCast<T>(c); t && !c->IsDestroying()) {
      out.push_back(t);
      if (first_only) return;
    }
  }
  for (Transform* child : object.transform_.Children()) {
    CollectInChildren(child->gameObject(), include_inactive, out, first_only);
    if (first_only && !out.empty()) return;
  }
}

template <typename T> T* GameObject::GetComponentInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren(*this, include_inactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  CollectInChildren(*this, include_inactive, out, false);
  return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->Parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

} // namespace engine

#include "engine/core/world.h"

namespace engine {

template <typename T> T* GameObject::FindObjectOfType(bool include_inactive) {
  for (GameObject* object : World::Get().AllObjects()) {
    if (object->destroying_ || (!include_inactive && !object->active_in_hierarchy_)) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T> std::vector<T*> GameObject::FindObjectsOfType(bool include_inactive) {
  std::vector<T*> out;
  for (GameObject* object : World::Get().AllObjects()) {
    if (object->destroying_ || (!include_inactive && !object->active_in_hierarchy_)) continue;
    for (T* found : object->GetComponents<T>()) out.push_back(found);
  }
  return out;
}

} // namespace engine
