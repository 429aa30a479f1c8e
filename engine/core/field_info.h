/*
 * Turns a C++ field type into run-time function pointers that work on a void*. ValueTypeOf<M>()
 * builds one ValueType per type on first use through detail::MakeValueType, which fills the
 * pointers its kind needs and leaves the others null, so callers look at kind before calling one.
 * Containers point to their element's ValueType, which lets a reader recurse: FieldInfo::Address
 * finds the member, then at or map_slot finds the values inside. Setters report no failure; the
 * ranges and accepts_ functions are there to be consulted first.
 */
#pragma once
// Type-erased descriptions of reflected fields, built once per class from its
// FK_REFLECT declaration. Content loading, the content check and debug dumps
// walk these descriptions instead of instantiating templates per class, so
// JSON handling lives in a few loader sources and game headers never see it.
//
// A field's C++ type decides its kind:
//   bool, integers, float/double, std::string, enums (names via FK_ENUM),
//   glm::vec2/vec3/vec4, glm::quat, engine::Curve,
//   std::vector<T>, std::map<std::string, T>, a nested reflected struct,
//   `T*` / `const T*` of an Asset class (a reference to another asset),
//   Handle<GameObject> / Handle<T> of a component (a reference to an object
//   of the same template or scene).

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/enum_table.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
struct TypeInfo;
template <typename T> const TypeInfo& TypeInfoOf();

enum class ValueKind : uint8_t {
  Bool,
  Int,
  Float,
  String,
  Enum,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Curve,
  List,
  Map,
  Struct,
  AssetRef,
  ObjectRef,    // Handle<GameObject>
  ComponentRef, // Handle<T> of a component class
};

// What one value is and how to reach it; `void*` always points at the value.
struct ValueType {
  ValueKind kind = ValueKind::Int;
  std::string name; // for messages: "integer", "ItemType", "list of GroupData"

  // Bool, Int, Enum
  int64_t (*get_int)(const void*) = nullptr;
  // Casts without a range check, so test against min_int and max_int (both inclusive) first:
  // storing 300 in a uint8_t field would leave 44.
  void (*set_int)(void*, int64_t) = nullptr;
  int64_t min_int = 0;
  int64_t max_int = 0;
  const EnumTable* enum_table = nullptr; // Enum; nullptr when FK_ENUM is missing
  // Float
  double (*get_float)(const void*) = nullptr;
  void (*set_float)(void*, double) = nullptr;

  // List, Map
  const ValueType* element = nullptr;
  size_t (*size)(const void*) = nullptr;
  void (*clear)(void*) = nullptr;
  // Growing can move the elements and shrinking destroys the tail, so addresses taken from at
  // before a resize must be fetched again.
  void (*resize)(void*, size_t) = nullptr;                // List
  void* (*at)(void*, size_t) = nullptr;                   // List
  // A new key gets a value-initialized element. Map nodes do not move, so the address survives
  // later inserts and ends with clear.
  void* (*map_slot)(void*, const std::string&) = nullptr; // Map: find or insert
  void* (*map_find)(void*, const std::string&) = nullptr; // Map: nullptr when absent
  std::vector<std::string> (*map_keys)(const void*) = nullptr;

  // Struct
  const TypeInfo* (*struct_type)() = nullptr;

  // AssetRef
  bool (*accepts_asset)(const Asset*) = nullptr;
  Asset* (*get_asset)(const void*) = nullptr;
  // An asset of the wrong class is stored as nullptr without any report, so ask accepts_asset
  // first.
  void (*set_asset)(void*, Asset*) = nullptr;

  // ObjectRef, ComponentRef
  bool (*accepts_component)(const Component*) = nullptr;
  GameObject* (*get_object)(const void*) = nullptr;
  void (*set_object)(void*, GameObject*) = nullptr;
  Component* (*get_component)(const void*) = nullptr;
  void (*set_component)(void*, Component*) = nullptr;

  // AssetRef is left out: these two kinds name parts of an object tree, which have to be pointed
  // at the copies when the tree is cloned.
  bool IsReference() const {
    return kind == ValueKind::ObjectRef || kind == ValueKind::ComponentRef;
  }
};

// Reaches one member of an object of the reflected class.
class FieldAccess {
public:
  virtual ~FieldAccess() = default;
  // The argument has to be the address of the reflected class itself; a void* carries no type from
  // which a base class offset could be corrected.
  virtual void* Address(void* object) const = 0;
  // dst.member = src.member
  virtual void Copy(void* dst, const void* src) const = 0;
};

// One reflected member. It owns nothing: the text behind name and the objects behind type and
// access must outlive it, and access must be set before Address or Copy is called.
struct FieldInfo {
  std::string_view name;
  FieldOptions options;
  const ValueType* type = nullptr;
  const FieldAccess* access = nullptr;

  void* Address(void* object) const { return access->Address(object); }
  const void* Address(const void* object) const {
    return access->Address(const_cast<void*>(object));
  }
  void Copy(void* dst, const void* src) const { access->Copy(dst, src); }
};

template <typename M> const ValueType& ValueTypeOf();

// ---- implementation ----

namespace detail {

template <typename T> struct VectorTraits : std::false_type {};
template <typename T, typename A> struct VectorTraits<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <typename T> struct StringMapTraits : std::false_type {};
template <typename T, typename C, typename A>
struct StringMapTraits<std::map<std::string, T, C, A>> : std::true_type {
  using Element = T;
};
template <typename T> struct HandleTraits : std::false_type {};
template <typename T> struct HandleTraits<Handle<T>> : std::true_type { using Target = T; };

// The null E* only selects the overload of FkEnumTable by argument type. The address of the
// returned table is kept, so the table must live as long as the ValueType.
template <typename E> const EnumTable* EnumTableOf() {
  if constexpr (requires { FkEnumTable(static_cast<E*>(nullptr)); })
    return &FkEnumTable(static_cast<E*>(nullptr));
  else
    return nullptr;
}

template <typename T> std::string_view ReflectedName(std::string_view fallback) {
  if constexpr (kIsReflected<T>)
    return T::kTypeName;
  else
    return fallback;
}

// A uint64_t above the int64_t maximum comes out negative here; the range set by IntRange keeps
// such values out of what a caller should store.
template <typename T> int64_t GetInt(const void* p) {
  if constexpr (std::is_enum_v<T>)
    return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(*static_cast<const T*>(p)));
  else
    return static_cast<int64_t>(*static_cast<const T*>(p));
}
template <typename T> void SetInt(void* p, int64_t v) {
  if constexpr (std::is_enum_v<T>)
    *static_cast<T*>(p) = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
  else
    *static_cast<T*>(p) = static_cast<T>(v);
}
template <typename T> double GetFloat(const void* p) {
  return *static_cast<const T*>(p);
}
template <typename T> void SetFloat(void* p, double v) {
  *static_cast<T*>(p) = static_cast<T>(v);
}

template <typename I> void IntRange(ValueType& t) {
  t.min_int = static_cast<int64_t>(std::numeric_limits<I>::min());
  // Limits have to fit int64_t: uint8_t gives 0 to 255, while uint64_t is cut to 0 to
  // 9223372036854775807 because its own maximum would convert to -1.
  if constexpr (sizeof(I) >= sizeof(int64_t) && std::is_unsigned_v<I>)
    t.max_int = std::numeric_limits<int64_t>::max();
  else
    t.max_int = static_cast<int64_t>(std::numeric_limits<I>::max());
}

template <typename M> ValueType MakeValueType() {
  ValueType t;
  // bool is also an integral type, so it must be tested before is_integral_v or it would be
  // described as an integer with the Int kind.
  if constexpr (std::is_same_v<M, bool>) {
    t.kind = ValueKind::Bool;
    t.name = "bool";
    t.get_int = &GetInt<M>;
    t.set_int = &SetInt<M>;
    t.min_int = 0;
    t.max_int = 1;
  } else if constexpr (std::is_integral_v<M>) {
    t.kind = ValueKind::Int;
    t.name = "integer";
    t.get_int = &GetInt<M>;
    t.set_int = &SetInt<M>;
    IntRange<M>(t);
  } else if constexpr (std::is_floating_point_v<M>) {
    t.kind = ValueKind::Float;
    t.name = "number";
    t.get_float = &GetFloat<M>;
    t.set_float = &SetFloat<M>;
  } else if constexpr (std::is_same_v<M, std::string>) {
    // There are no accessors for this kind, nor for the vec, rotation and curve kinds below: the
    // reader casts the void* to the concrete type that kind names.
    t.kind = ValueKind::String;
    t.name = "string";
  } else if constexpr (std::is_enum_v<M>) {
    t.kind = ValueKind::Enum;
    t.enum_table = EnumTableOf<M>();
    t.name = t.enum_table ? std::string(t.enum_table->type_name()) : std::string("enum number");
    t.get_int = &GetInt<M>;
    t.set_int = &SetInt<M>;
    // The range is that of the underlying type, not of the named values: an enum over uint8_t with
    // three names still gets 0 to 255.
    IntRange<std::underlying_type_t<M>>(t);
  } else if constexpr (std::is_same_v<M, glm::vec2>) {
    t.kind = ValueKind::Vec2;
    t.name = "vec2";
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    t.kind = ValueKind::Vec3;
    t.name = "vec3";
  } else if constexpr (std::is_same_v<M, glm::vec4>) {
    t.kind = ValueKind::Vec4;
    t.name = "vec4";
  } else if constexpr (std::is_same_v<M, glm::quat>) {
    t.kind = ValueKind::Quat;
    t.name = "rotation";
  } else if constexpr (std::is_same_v<M, Curve>) {
    t.kind = ValueKind::Curve;
    t.name = "curve";
  } else if constexpr (VectorTraits<M>::value) {
    using E = typename VectorTraits<M>::Element;
    // std::vector<bool> packs bits and returns proxies, so at could not give the address of an
    // element.
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> fields are not supported");
    t.kind = ValueKind::List;
    t.element = &ValueTypeOf<E>();
    // Names nest with the types: a vector of vectors of int reads "list of list of integer".
    t.name = "list of " + t.element->name;
    t.size = +[](const void* p) { return static_cast<const M*>(p)->size(); };
    t.clear = +[](void* p) { static_cast<M*>(p)->clear(); };
    t.resize = +[](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
    t.at = +[](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
  } else if constexpr (StringMapTraits<M>::value) {
    using E = typename StringMapTraits<M>::Element;
    t.kind = ValueKind::Map;
    t.element = &ValueTypeOf<E>();
    t.name = "map of " + t.element->name;
    t.size = +[](const void* p) { return static_cast<const M*>(p)->size(); };
    t.clear = +[](void* p) { static_cast<M*>(p)->clear(); };
    t.map_slot =
        +[](void* p, const std::string& key) -> void* { return &(*static_cast<M*>(p))[key]; };
    t.map_find = +[](void* p, const std::string& key) -> void* {
      auto& m = *static_cast<M*>(p);
      auto it = m.find(key);
      return it == m.end() ? nullptr : &it->second;
    };
    t.map_keys = +[](const void* p) {
      std::vector<std::string> keys;
      for (const auto& [key, value] : *static_cast<const M*>(p)) keys.push_back(key);
      return keys;
    };
  } else if constexpr (HandleTraits<M>::value) {
    using T = typename HandleTraits<M>::Target;
    if constexpr (std::is_same_v<T, GameObject>) {
      t.kind = ValueKind::ObjectRef;
      t.name = "object";
      t.get_object = +[](const void* p) { return static_cast<const M*>(p)->Get(); };
      t.set_object = +[](void* p, GameObject* o) { *static_cast<M*>(p) = M(o); };
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Handle fields name objects or components");
      t.kind = ValueKind::ComponentRef;
      t.name = std::string(ReflectedName<T>("component"));
      t.accepts_component =
          +[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
      t.get_component =
          +[](const void* p) -> Component* { return static_cast<const M*>(p)->Get(); };
      // A component of another class becomes a null pointer in the cast, so the old reference is
      // lost rather than kept.
      t.set_component =
          +[](void* p, Component* c) { *static_cast<M*>(p) = M(dynamic_cast<T*>(c)); };
    }
  } else if constexpr (std::is_pointer_v<M>) {
    using T = std::remove_const_t<std::remove_pointer_t<M>>;
    static_assert(std::is_base_of_v<Asset, T>,
                  "pointer fields refer to assets (include the asset class's header)");
    t.kind = ValueKind::AssetRef;
    t.name = std::string(ReflectedName<T>("asset"));
    t.accepts_asset = +[](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; };
    t.get_asset =
        +[](const void* p) -> Asset* { return const_cast<T*>(*static_cast<const M*>(p)); };
    t.set_asset = +[](void* p, Asset* a) { *static_cast<M*>(p) = dynamic_cast<T*>(a); };
  } else if constexpr (kIsReflected<M>) {
    t.kind = ValueKind::Struct;
    t.name = std::string(M::kTypeName);
    // Kept as a function to call later. Fetching the TypeInfo here could lead back to this type,
    // as with a struct holding a list of itself, while its static is still being initialized.
    t.struct_type = +[]() -> const TypeInfo* { return &TypeInfoOf<M>(); };
  } else {
    static_assert(sizeof(M) == 0, "this field type cannot be reflected");
  }
  return t;
}

} // namespace detail

// The local static is built once, even with several threads, and has one address per type for the
// whole run, so pointers to it may be stored.
template <typename M> const ValueType& ValueTypeOf() {
  static const ValueType type = detail::MakeValueType<M>();
  return type;
}

} // namespace engine
