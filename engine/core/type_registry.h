#pragma once
// The registry of reflected classes by name: components and assets that
// content files create by their "type", with a factory, the base class, the
// component's execution order and per-frame calls, and the type-erased field
// descriptions of field_info.h.
//
// Register a class once, in its .cpp, inside its namespace:
//   FK_COMPONENT(Door)
//   FK_ASSET(ItemData)
// Nested reflected structs need no registration; TypeInfoOf<T>() describes
// any reflected class on first use.
//
// Component and asset constructors and destructors must not touch the World
// or other objects: templates keep an unregistered prototype of each
// component they hold (no owner, never awake), made when content loads.

#include "engine/core/component_cast.h"
#include "engine/core/field_info.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

enum class TypeCategory : uint8_t { Struct, Component, Asset };

struct TypeInfo {
  std::string name;
  TypeCategory category = TypeCategory::Struct;
  std::type_index type = typeid(void);
  // Every reflected field, base class fields first.
  std::vector<FieldInfo> fields;

  // Components.
  int execution_order = 0;
  uint8_t phases = 0;
  std::unique_ptr<Component> (*create_component)() = nullptr; // nullptr: abstract
  void* (*component_address)(Component*) = nullptr;           // the object as this class
  bool (*is_component)(const Component*) = nullptr; // an object of this class or one derived
  uint32_t class_index = 0;                         // see component_cast.h

  // Assets.
  std::unique_ptr<Asset> (*create_asset)() = nullptr; // nullptr: abstract
  void* (*asset_address)(Asset*) = nullptr;
  bool (*is_asset)(const Asset*) = nullptr;

  // The reflected base class, or nullptr.
  const TypeInfo* Base() const { return base_ ? base_() : nullptr; }
  // This class or one derived from `other`.
  bool IsA(const TypeInfo& other) const;
  const FieldInfo* FindField(std::string_view field_name) const;
  // Copies every reflected field of `src` into `dst` (both of this class).
  void CopyFields(void* dst, const void* src) const;

  const TypeInfo* (*base_)() = nullptr;
  std::vector<std::unique_ptr<FieldAccess>> accessors_;
};

class TypeRegistry {
public:
  // Adds a class; a second class of the same name is refused with a log line.
  static void Register(TypeInfo& info);
  // A registered class of this name, or nullptr.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* FindComponent(std::string_view name);
  static const TypeInfo* FindAsset(std::string_view name);
  // The registered class of a live object (its most derived class), or nullptr.
  static const TypeInfo* Of(const Component& component);
  static const TypeInfo* Of(const Asset& asset);
  static std::vector<const TypeInfo*> All();
};

// Calls `visit(type, address)` for every asset, object and component
// reference inside `object` (an instance of `type`), through lists, maps and
// nested structs.
void ForEachReference(const TypeInfo& type, void* object,
                      const std::function<void(const ValueType&, void*)>& visit);

// ---- implementation ----

namespace detail {

template <typename C> struct FieldCollector {
  TypeInfo* info;
  template <typename M, typename B>
  void operator()(std::string_view name, M B::*member, FieldOptions options) {
    class Access final : public FieldAccess {
    public:
      explicit Access(M B::*m) : member_(m) {}
      void* Address(void* object) const override { return &(static_cast<C*>(object)->*member_); }
      void Copy(void* dst, const void* src) const override {
        static_cast<C*>(dst)->*member_ = static_cast<const C*>(src)->*member_;
      }

    private:
      M B::*member_;
    };
    auto access = std::make_unique<Access>(member);
    info->fields.push_back(FieldInfo{name, options, &ValueTypeOf<M>(), access.get()});
    info->accessors_.push_back(std::move(access));
  }
};

// True when T itself declares FK_REFLECT (not merely inherits it).
template <typename T> constexpr bool OwnsReflection() {
  if constexpr (kIsReflected<T>)
    return std::is_same_v<typename T::FkReflectSelf, T>;
  else
    return false;
}

template <typename T> TypeInfo& MutableTypeInfoOf() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.type = typeid(T);
    if constexpr (kIsReflected<T>) {
      t.name = std::string(T::kTypeName);
      T::VisitFields(FieldCollector<T>{&t});
      if constexpr (!OwnsReflection<T>()) {
        t.base_ = +[]() -> const TypeInfo* { return &TypeInfoOf<typename T::FkReflectSelf>(); };
      } else if constexpr (!std::is_void_v<typename T::FkReflectBase>) {
        t.base_ = +[]() -> const TypeInfo* { return &TypeInfoOf<typename T::FkReflectBase>(); };
      }
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      t.category = TypeCategory::Component;
      t.execution_order = ExecutionOrderOf<T>::value;
      t.phases = PhasesOf<T>();
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create_component = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
      t.component_address = +[](Component* c) -> void* { return static_cast<T*>(c); };
      t.is_component = +[](const Component* c) { return c && IsComponentOf<T>(*c); };
      t.class_index = ComponentClassIndex<T>();
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      t.category = TypeCategory::Asset;
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create_asset = +[]() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
      t.asset_address = +[](Asset* a) -> void* { return static_cast<T*>(a); };
      t.is_asset = +[](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; };
    }
    return t;
  }();
  return info;
}

// "Furrowkin::Door" -> "Door"
std::string_view UnqualifiedName(std::string_view name);

template <typename T> bool RegisterType(std::string_view written_name) {
  static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                "FK_COMPONENT/FK_ASSET register components and assets");
  TypeInfo& info = MutableTypeInfoOf<T>();
  // A class that inherits its base's reflection is known by its own name.
  if (!OwnsReflection<T>()) info.name = std::string(UnqualifiedName(written_name));
  TypeRegistry::Register(info);
  return true;
}

} // namespace detail

template <typename T> const TypeInfo& TypeInfoOf() {
  return detail::MutableTypeInfoOf<T>();
}

} // namespace engine

#define FK_TYPE_CONCAT2(a, b) a##b
#define FK_TYPE_CONCAT(a, b) FK_TYPE_CONCAT2(a, b)

#define FK_COMPONENT(Class)                                                                        \
  [[maybe_unused]] static const bool FK_TYPE_CONCAT(fk_registered_type_, __COUNTER__) =            \
      ::engine::detail::RegisterType<Class>(#Class);
#define FK_ASSET(Class) FK_COMPONENT(Class)
