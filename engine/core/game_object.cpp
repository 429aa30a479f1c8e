#include "engine/core/game_object.h"

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string_view name) : name_(name) {}

namespace detail {
uint32_t NewComponentClassIndex() {
  // Hands out 1, 2, 3 and so on in call order, so an index means nothing outside this run.
  static uint32_t last = 0;
  return ++last;
}
} // namespace detail

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  return World::Get().NewObject(name, parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0.0f)
    World::Get().DestroyLater(object, delay);
  else
    World::Get().MarkDestroy(object);
}

void GameObject::Destroy(Component* component, float delay) {
  if (!component) return;
  if (delay > 0.0f)
    World::Get().DestroyLater(component, delay);
  else
    World::Get().MarkDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object) World::Get().DestroyNow(object);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  // These are world values, so the copy stands where the original does even under a different
  // parent.
  return Instantiate(original, original.transform().Position(), original.transform().Rotation(),
                     parent);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : World::Get().AllObjects())
    if (!object->destroying_ && object->active_in_hierarchy_ && object->name_ == name)
      return object;
  return nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t class_index,
                                       int execution_order, uint8_t phases) {
  Component* c = component.get();
  c->owner_ = this;
  c->class_index_ = class_index;
  components_.push_back(std::move(component));
  component_list_.push_back(c);
  World::Get().RegisterComponent(c, execution_order, phases);
  return c;
}

void GameObject::ReserveComponents(size_t count) {
  components_.reserve(components_.size() + count);
  component_list_.reserve(component_list_.size() + count);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("Layer out of range (0..31) for " + name_ + ": " + std::to_string(layer));
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  transform_.NotifyWatcher(); // colliders on the object are filtered by layer
}

void GameObject::SetActive(bool active) {
  // Compares the object's own flag, so a change under an inactive parent is still stored.
  if (active_self_ == active) return;
  active_self_ = active;
  World::Get().RefreshActivation(this);
}

void GameObject::OnParentChanged() {
  World::Get().RefreshActivation(this);
}

bool GameObject::SendMessage(std::string_view method) {
  // The |= below evaluates its right side even when any is already true, so a hit does not stop
  // the loop.
  bool any = false;
  Handle<GameObject> self(this);
  for (size_t i = 0; i < component_list_.size() && self.Get(); ++i)
    any |= MethodRegistry::CallMethod(component_list_[i], method);
  return any;
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
  bool any = false;
  Handle<GameObject> self(this);
  // One copy serves all the calls, so the text stays valid if a called method changes the string
  // it came from.
  std::string arg(argument);
  for (size_t i = 0; i < component_list_.size() && self.Get(); ++i)
    any |= MethodRegistry::CallMethod(component_list_[i], method, arg);
  return any;
}

// ---- Component ----

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Get().RefreshActivation(this);
}

void Component::SleepUpdate() {
  World::Get().SleepUpdate(this, -1.0, false);
}
void Component::SleepUpdateFor(double seconds) {
  World::Get().SleepUpdate(this, std::max(0.0, seconds), false);
}
void Component::SleepUpdateForGame(double seconds) {
  World::Get().SleepUpdate(this, std::max(0.0, seconds), true);
}
void Component::WakeUpdate() {
  World::Get().WakeUpdate(this);
}

uint64_t Component::StartRoutine(Routine&& routine) {
  return World::Get().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(uint64_t id) {
  World::Get().routines().Stop(id);
}
void Component::StopAllRoutines() {
  World::Get().routines().StopOwnedBy(this);
}

void Component::Invoke(std::string_view method, float delay) {
  World::Get().invokes().Add(this, method, delay, 0.0f);
}
void Component::InvokeRepeating(std::string_view method, float delay, float repeat) {
  World::Get().invokes().Add(this, method, delay, repeat);
}
void Component::CancelInvoke(std::string_view method) {
  World::Get().invokes().Cancel(this, method);
}
void Component::CancelInvoke() {
  World::Get().invokes().CancelAll(this);
}
bool Component::IsInvoking(std::string_view method) const {
  return World::Get().invokes().IsInvoking(this, method);
}

} // namespace engine
