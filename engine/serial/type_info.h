#pragma once
// Run-time descriptions of saved types, built once from the reflection
// declarations (FK_REFLECT / FK_FIELD, FK_ENUM). The MS-NRBF writer, the
// reader and the JSON dump work on these descriptions, so their code is
// compiled once and a record's fields are declared in one place only.
//
// What a saved C++ type becomes:
//   int32_t, float, bool, engine::DateTime              -> primitives
//   std::string, engine::NullableString                 -> strings (the second may be null)
//   an enum with an FK_ENUM table (32-bit)             -> Enum (a record with value__)
//   a reflected class held by value                    -> Struct (a value type, nested in place)
//   std::shared_ptr<reflected class>                   -> Object (a reference, may be shared)
//   engine::Dictionary<K, V>                           -> Map
//
// Include this only in the .cpp files that save, load or dump: it carries the
// templates that build the descriptions.

#include "engine/core/enum_table.h"
#include "engine/core/reflect.h"
#include "engine/serial/date_time.h"
#include "engine/serial/dictionary.h"
#include "engine/serial/nullable_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::serial {

enum class Kind : uint8_t { Int32, Single, Boolean, DateTime, String, Enum, Struct, Object, Map };

struct TypeInfo;

// One saved field: its name, its type and how to reach it inside an object.
struct FieldInfo {
  std::string_view name;
  const TypeInfo* type = nullptr;
  void* (*address)(void* object, const FieldInfo& field) = nullptr;
  alignas(std::max_align_t) unsigned char member[16] = {}; // the member pointer

  void* In(void* object) const { return address(object, *this); }
  const void* In(const void* object) const { return address(const_cast<void*>(object), *this); }
};

// A reflected class: its declared name and saved fields (base fields first).
struct ClassInfo {
  std::string_view name;
  std::vector<FieldInfo> fields;
};

// Operations on a std::shared_ptr<T> field.
struct ObjectOps {
  std::shared_ptr<void> (*make)() = nullptr;       // a new default T
  const void* (*get)(const void* field) = nullptr; // the T it holds, or null
  long (*use_count)(const void* field) = nullptr;  // how many pointers share it
  void (*assign)(void* field, const std::shared_ptr<void>& object) = nullptr;
};

// Operations on an engine::Dictionary<K, V> field, and on a staging list of
// pairs read from a file before they go into their map.
struct MapOps {
  int32_t (*count)(const void* map) = nullptr;
  int32_t (*version)(const void* map) = nullptr;
  int32_t (*hash_size)(const void* map) = nullptr;
  // The first pair in map order; false for an empty map.
  bool (*first)(const void* map, const void** key, const void** value) = nullptr;
  // Calls visit(context, key, value) for each pair in map order.
  void (*for_each)(const void* map, void* context,
                   void (*visit)(void* context, const void* key, const void* value)) = nullptr;
  void* (*new_map)() = nullptr;
  void (*delete_map)(void* map) = nullptr;
  void (*move_map)(void* to, void* from) = nullptr;
  void (*prepare_load)(void* map, int32_t hash_size) = nullptr;
  void (*restore_version)(void* map, int32_t version) = nullptr;
  // Staging: a list with room for exactly `capacity` pairs.
  void* (*new_pairs)(size_t capacity) = nullptr;
  void (*delete_pairs)(void* pairs) = nullptr;
  // Appends a default pair and gives the addresses of its key and value;
  // false when the list is full.
  bool (*append_pair)(void* pairs, void** key, void** value) = nullptr;
  // Adds every staged pair to the map in order (moving them); on a key that
  // is already there it stops and returns that pair's index, else -1.
  int64_t (*add_pairs)(void* map, void* pairs) = nullptr;
};

struct TypeInfo {
  Kind kind = Kind::Int32;
  // Struct and Object: the class. Enum: its declared name in cls->name.
  const ClassInfo* cls = nullptr;
  // Map: key and value types.
  const TypeInfo* key = nullptr;
  const TypeInfo* value = nullptr;
  ObjectOps object;
  MapOps map;
  // Enum: the names of its members, for messages.
  const EnumTable* enum_table = nullptr;
  // String: an engine::NullableString (else a std::string, never null).
  bool nullable = false;

  std::string_view Name() const { return cls ? cls->name : std::string_view(); }
};

template <typename T> const TypeInfo* TypeOf();

// The text of a String field, and whether it is null.
inline const std::string& TextAt(const TypeInfo* type, const void* at) {
  if (type->nullable) return *static_cast<const NullableString*>(at);
  return *static_cast<const std::string*>(at);
}
inline std::string& TextAt(const TypeInfo* type, void* at) {
  if (type->nullable) return *static_cast<NullableString*>(at);
  return *static_cast<std::string*>(at);
}
inline bool IsNullText(const TypeInfo* type, const void* at) {
  return type->nullable && static_cast<const NullableString*>(at)->IsNull();
}

namespace detail {

template <typename T> struct IsSharedPtr : std::false_type {};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Pointee = T;
};
template <typename T> struct IsDictionary : std::false_type {};
template <typename K, typename V> struct IsDictionary<Dictionary<K, V>> : std::true_type {
  using Key = K;
  using Value = V;
};

template <typename P> struct MemberOf;
template <typename M, typename C> struct MemberOf<M C::*> {
  using Class = C;
  using Type = M;
};

template <typename T> const ClassInfo* ClassOf() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = T::kTypeName;
    T::VisitFields([&](std::string_view name, auto member, ::engine::FieldOptions options) {
      if (options.Has(::engine::FieldOptions::kNotSaved)) return;
      using MemberPtr = decltype(member);
      static_assert(sizeof(MemberPtr) <= sizeof(FieldInfo::member));
      using M = typename MemberOf<MemberPtr>::Type;
      using C = typename MemberOf<MemberPtr>::Class;
      FieldInfo f;
      f.name = name;
      f.type = TypeOf<M>();
      // The address thunk works on the class that declares the member.
      f.address = [](void* object, const FieldInfo& field) -> void* {
        MemberPtr m;
        std::memcpy(&m, field.member, sizeof m);
        return &(static_cast<C*>(static_cast<T*>(object))->*m);
      };
      std::memcpy(f.member, &member, sizeof member);
      c.fields.push_back(f);
    });
    return c;
  }();
  return &info;
}

template <typename E> const EnumTable& EnumTableOf() {
  return FkEnumTable(static_cast<E*>(nullptr));
}

template <typename K, typename V> MapOps MakeMapOps() {
  using D = Dictionary<K, V>;
  using Pairs = std::vector<std::pair<K, V>>;
  MapOps ops;
  ops.count = [](const void* m) { return static_cast<const D*>(m)->Count(); };
  ops.version = [](const void* m) { return static_cast<const D*>(m)->Version(); };
  ops.hash_size = [](const void* m) { return static_cast<const D*>(m)->HashSize(); };
  ops.first = [](const void* m, const void** key, const void** value) {
    for (const auto& e : *static_cast<const D*>(m)) {
      *key = &e.key;
      *value = &e.value;
      return true;
    }
    return false;
  };
  ops.for_each = [](const void* m, void* context, void (*visit)(void*, const void*, const void*)) {
    for (const auto& e : *static_cast<const D*>(m)) visit(context, &e.key, &e.value);
  };
  ops.new_map = []() -> void* { return new D(); };
  ops.delete_map = [](void* m) { delete static_cast<D*>(m); };
  ops.move_map = [](void* to, void* from) {
    *static_cast<D*>(to) = std::move(*static_cast<D*>(from));
  };
  ops.prepare_load = [](void* m, int32_t hash_size) { static_cast<D*>(m)->PrepareLoad(hash_size); };
  ops.restore_version = [](void* m, int32_t v) { static_cast<D*>(m)->RestoreVersion(v); };
  ops.new_pairs = [](size_t capacity) -> void* {
    auto* p = new Pairs();
    p->reserve(capacity);
    return p;
  };
  ops.delete_pairs = [](void* p) { delete static_cast<Pairs*>(p); };
  ops.append_pair = [](void* p, void** key, void** value) {
    auto* pairs = static_cast<Pairs*>(p);
    if (pairs->size() == pairs->capacity()) return false; // never move staged pairs
    pairs->emplace_back();
    *key = &pairs->back().first;
    *value = &pairs->back().second;
    return true;
  };
  ops.add_pairs = [](void* m, void* p) -> int64_t {
    auto* map = static_cast<D*>(m);
    auto* pairs = static_cast<Pairs*>(p);
    map->Reserve(pairs->size());
    for (size_t i = 0; i < pairs->size(); ++i)
      if (!map->Add((*pairs)[i].first, std::move((*pairs)[i].second)))
        return static_cast<int64_t>(i);
    return -1;
  };
  return ops;
}

} // namespace detail

// The description of T (built on first use, then shared).
template <typename T> const TypeInfo* TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    if constexpr (std::is_same_v<T, int32_t>) {
      t.kind = Kind::Int32;
    } else if constexpr (std::is_same_v<T, float>) {
      t.kind = Kind::Single;
    } else if constexpr (std::is_same_v<T, bool>) {
      t.kind = Kind::Boolean;
    } else if constexpr (std::is_same_v<T, DateTime>) {
      t.kind = Kind::DateTime;
    } else if constexpr (std::is_same_v<T, std::string>) {
      t.kind = Kind::String;
    } else if constexpr (std::is_same_v<T, NullableString>) {
      t.kind = Kind::String;
      t.nullable = true;
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(sizeof(T) == 4, "saved enums are 32-bit");
      t.kind = Kind::Enum;
      static const ClassInfo named{detail::EnumTableOf<T>().type_name(), {}};
      t.cls = &named;
      t.enum_table = &detail::EnumTableOf<T>();
    } else if constexpr (detail::IsSharedPtr<T>::value) {
      using P = typename detail::IsSharedPtr<T>::Pointee;
      static_assert(::engine::kIsReflected<P>, "saved objects are reflected classes");
      t.kind = Kind::Object;
      t.cls = detail::ClassOf<P>();
      t.object.make = []() -> std::shared_ptr<void> { return std::make_shared<P>(); };
      t.object.get = [](const void* f) -> const void* { return static_cast<const T*>(f)->get(); };
      t.object.use_count = [](const void* f) { return static_cast<const T*>(f)->use_count(); };
      t.object.assign = [](void* f, const std::shared_ptr<void>& o) {
        *static_cast<T*>(f) = std::static_pointer_cast<P>(o);
      };
    } else if constexpr (detail::IsDictionary<T>::value) {
      using K = typename detail::IsDictionary<T>::Key;
      using V = typename detail::IsDictionary<T>::Value;
      t.kind = Kind::Map;
      t.key = TypeOf<K>();
      t.value = TypeOf<V>();
      t.map = detail::MakeMapOps<K, V>();
    } else {
      static_assert(::engine::kIsReflected<T>, "a saved field type has no description");
      t.kind = Kind::Struct;
      t.cls = detail::ClassOf<T>();
    }
    return t;
  }();
  return &info;
}

} // namespace engine::serial
