#pragma once
// Type tests on components without a dynamic_cast per test.
//
// Every component class gets a small number, its class index, which its
// components carry from the moment they are attached to an object. Whether a class is a T never
// changes, so ComponentCast<T> asks dynamic_cast once per class and keeps
// the answer in a table by class index; GetComponent and its relatives, and
// the type registry's is_component, go through it. A scene start asks tens
// of thousands of these questions about a few dozen classes.

#include "engine/core/component.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

// 1, 2, 3 ... in the order classes are first met; 0 is "not known".
uint32_t NewComponentClassIndex();

template <typename T> uint32_t ComponentClassIndex() {
  static const uint32_t index = NewComponentClassIndex();
  return index;
}

} // namespace detail

namespace detail {

// Whether `component` is a T (a class derived from Component).
template <typename T> bool IsComponentOf(const Component& component) {
  if constexpr (std::is_same_v<T, Component>) return true;
  enum : uint8_t { kUnknown, kNo, kYes };
  static std::vector<uint8_t> answers; // by class index
  uint32_t index = component.class_index();
  if (index < answers.size() && answers[index] != kUnknown) return answers[index] == kYes;
  bool is_t = dynamic_cast<const T*>(&component) != nullptr;
  if (index != 0) {
    if (index >= answers.size()) answers.resize(index + 1, kUnknown);
    answers[index] = is_t ? kYes : kNo;
  }
  return is_t;
}

} // namespace detail

// dynamic_cast<T*>(component), answered from the table after the first
// component of its class. T need not be a component class (a cross-cast to
// an interface is asked of dynamic_cast every time).
template <typename T> T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return component && detail::IsComponentOf<std::remove_cv_t<T>>(*component)
               ? static_cast<T*>(component)
               : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <typename T> const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace engine
