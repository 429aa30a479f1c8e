#pragma once
// Events: ordered lists of callbacks. Firing calls every listener in the
// order added. A listener added with an owner is dropped once its owner's
// handle reads empty, so a destroyed object is never called back. Listeners
// may add or remove listeners while the event fires; those added then are
// first called on the next fire.

#include "engine/core/handle.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args> class Event {
public:
  using Callback = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  uint64_t AddListener(Callback callback) { return Add(Owner{}, std::move(callback)); }
  uint64_t AddListener(const Component* owner, Callback callback) {
    Owner o;
    o.component = Handle<Component>(const_cast<Component*>(owner));
    o.has_owner = owner != nullptr;
    return Add(o, std::move(callback));
  }
  uint64_t AddListener(const GameObject* owner, Callback callback) {
    Owner o;
    o.object = Handle<GameObject>(const_cast<GameObject*>(owner));
    o.has_owner = owner != nullptr;
    return Add(o, std::move(callback));
  }

  void RemoveListener(uint64_t id) {
    for (Listener& l : listeners_)
      if (l.id == id) l.removed = true;
    Prune();
  }
  void RemoveListeners(const Component* owner) {
    for (Listener& l : listeners_)
      if (l.owner.has_owner && l.owner.component.Get() == owner) l.removed = true;
    Prune();
  }
  void RemoveListeners(const GameObject* owner) {
    for (Listener& l : listeners_)
      if (l.owner.has_owner && l.owner.object.Get() == owner) l.removed = true;
    Prune();
  }
  void RemoveAllListeners() {
    for (Listener& l : listeners_) l.removed = true;
    Prune();
  }

  void Invoke(Args... args) {
    ++firing_;
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      if (listeners_[i].removed) continue;
      if (!listeners_[i].owner.Alive()) {
        listeners_[i].removed = true;
        continue;
      }
      Callback callback = listeners_[i].callback; // the list may grow while it runs
      callback(args...);
    }
    --firing_;
    Prune();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const Listener& l : listeners_)
      if (!l.removed && l.owner.Alive()) ++n;
    return n;
  }

private:
  struct Owner {
    Handle<Component> component;
    Handle<GameObject> object;
    bool has_owner = false;
    bool Alive() const { return !has_owner || component.Get() || object.Get(); }
  };
  struct Listener {
    uint64_t id;
    Owner owner;
    Callback callback;
    bool removed = false;
  };

  uint64_t Add(Owner owner, Callback callback) {
    uint64_t id = next_id_++;
    listeners_.push_back(Listener{id, owner, std::move(callback)});
    return id;
  }
  void Prune() {
    if (firing_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  }

  std::vector<Listener> listeners_;
  uint64_t next_id_ = 1;
  int firing_ = 0;
};

} // namespace engine
