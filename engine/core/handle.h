#pragma once
// Weak handles to scene objects and components.
//
// Objects and components live in generational slot tables owned by the
// World. A handle is (index, generation); it reads as empty once its target
// has been destroyed and flushed, so game code can hold on to "that object"
// across frames and simply find it gone. A raw pointer is only good for the
// frame in which it was taken.

#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
GameObject* ResolveObject(uint32_t index, uint32_t generation);
Component* ResolveComponent(uint32_t index, uint32_t generation);
} // namespace detail

template <typename T> class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // From a live object or component (nullptr gives an empty handle).
  Handle(T* target) {
    if (target) {
      index_ = target->slot_index();
      generation_ = target->slot_generation();
    }
  }
  // A handle to a derived component converts to one of its base.
  template <typename U,
            typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : index_(other.index()), generation_(other.generation()) {}

  // The target, or nullptr once it is gone.
  T* Get() const {
    if (generation_ == 0) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::ResolveObject(index_, generation_);
    } else {
      return static_cast<T*>(detail::ResolveComponent(index_, generation_));
    }
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  void Reset() { index_ = generation_ = 0; }

  // Identity comparison: two handles to the same slot and generation.
  template <typename U> bool operator==(const Handle<U>& other) const {
    return index_ == other.index() && generation_ == other.generation();
  }
  bool operator==(const T* other) const { return Get() == other; }

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0; // 0 never names a live slot
};

// A component handle cast to a derived type; empty when the target is not a U.
template <typename U, typename T> Handle<U> HandleCast(const Handle<T>& handle) {
  return Handle<U>(dynamic_cast<U*>(handle.Get()));
}

} // namespace engine
