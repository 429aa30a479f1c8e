/*
 * Keeps one process-wide table of reflected classes and answers lookups by name or by a live
 * object's dynamic type. Register fills the table; until a class has passed through it, the Find
 * and Of calls return nullptr for that class. The same code pairs enum names with their values and
 * walks the fields of an object to report the references inside it. That walk is recursive:
 * ForEachReference hands each field to VisitValue, which returns to ForEachReference for nested
 * structs.
 */
#include "engine/core/type_registry.h"

#include "engine/core/log.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// The keys of by_name are views into each TypeInfo's own name string. A registered TypeInfo must
// therefore stay at its address and keep its name unchanged, which is why RegisterType sets the
// name before it calls Register.
struct Registry {
  std::unordered_map<std::string_view, TypeInfo*> by_name;
  std::unordered_map<std::type_index, TypeInfo*> by_type;
  std::vector<TypeInfo*> in_order;
};

// Function-local so that registrars in any translation unit can run first.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Returns a narrower view of the same text, so the result lives only as long as the caller's
// characters.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

} // namespace

// ---- enum tables ----

EnumTable::EnumTable(std::string_view type_name, std::string_view names,
                     std::vector<int64_t> values)
    : type_name_(detail::UnqualifiedName(type_name)) {
  // Names and values pair up by position, and the shorter of the two ends the table: "Idle, Walk"
  // with {0, 4} gives Idle = 0 and Walk = 4.
  size_t index = 0;
  while (!names.empty() && index < values.size()) {
    size_t comma = names.find(',');
    std::string_view name = Trim(names.substr(0, comma));
    entries_.push_back(Entry{std::string(name), values[index++]});
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
}

// When several names share a value, the first one listed wins. The pointer refers into entries_
// and is valid as long as the table is.
const std::string* EnumTable::NameOf(int64_t value) const {
  for (const Entry& e : entries_)
    if (e.value == value) return &e.name;
  return nullptr;
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.value;
  return std::nullopt;
}

std::string EnumTable::NameList() const {
  std::string out;
  for (const Entry& e : entries_) {
    if (!out.empty()) out += ", ";
    out += e.name;
  }
  return out;
}

// ---- type descriptions ----

namespace detail {
std::string_view UnqualifiedName(std::string_view name) {
  size_t colons = name.rfind("::");
  return colons == std::string_view::npos ? name : name.substr(colons + 2);
}
} // namespace detail

// Compares addresses, not names: each class has a single static TypeInfo. A class counts as being
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field_name) const {
  for (const FieldInfo& f : fields)
    if (f.name == field_name) return &f;
  return nullptr;
}

void TypeInfo::CopyFields(void* dst, const void* src) const {
  for (const FieldInfo& f : fields) f.Copy(dst, src);
}

namespace {
// A struct answers true without a look at its fields, which also ends the recursion for a struct
// that holds a list of its own type.
bool MayHoldReferences(const ValueType& t) {
  switch (t.kind) {
  case ValueKind::AssetRef:
  case ValueKind::ObjectRef:
  case ValueKind::ComponentRef:
  case ValueKind::Struct:
    return true;
  case ValueKind::List:
  case ValueKind::Map:
    return MayHoldReferences(*t.element);
  default:
    return false;
  }
}

void VisitValue(const ValueType& t, void* address,
                const std::function<void(const ValueType&, void*)>& visit) {
  switch (t.kind) {
  case ValueKind::AssetRef:
  case ValueKind::ObjectRef:
  case ValueKind::ComponentRef:
    visit(t, address);
    break;
  case ValueKind::Struct:
    ForEachReference(*t.struct_type(), address, visit);
    break;
  case ValueKind::List:
    if (!MayHoldReferences(*t.element)) break;
    // The size is read once, so `visit` must not shrink the list it is being called for.
    for (size_t i = 0, n = t.size(address); i < n; ++i)
      VisitValue(*t.element, t.at(address, i), visit);
    break;
  case ValueKind::Map:
    if (!MayHoldReferences(*t.element)) break;
    for (const std::string& key : t.map_keys(address))
      VisitValue(*t.element, t.map_find(address, key), visit);
    break;
  default:
    break;
  }
}
} // namespace

void ForEachReference(const TypeInfo& type, void* object,
                      const std::function<void(const ValueType&, void*)>& visit) {
  for (const FieldInfo& f : type.fields)
    if (MayHoldReferences(*f.type)) VisitValue(*f.type, f.Address(object), visit);
}

// ---- the registry ----

void TypeRegistry::Register(TypeInfo& info) {
  Registry& r = TheRegistry();
  if (info.name.empty()) {
    LogError("A registered class has no name");
    return;
  }
  auto found = r.by_name.find(info.name);
  if (found != r.by_name.end()) {
    // Registering the same TypeInfo again is silently accepted; a different one under a taken name
    // is logged and the first stays.
    if (found->second != &info) LogError("Two classes are registered as \"" + info.name + "\"");
    return;
  }
  r.by_name.emplace(info.name, &info);
  r.by_type.emplace(info.type, &info);
  r.in_order.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = TheRegistry();
  auto it = r.by_name.find(name);
  return it == r.by_name.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindComponent(std::string_view name) {
  const TypeInfo* t = Find(name);
  return t && t->category == TypeCategory::Component ? t : nullptr;
}

const TypeInfo* TypeRegistry::FindAsset(std::string_view name) {
  const TypeInfo* t = Find(name);
  return t && t->category == TypeCategory::Asset ? t : nullptr;
}

const TypeInfo* TypeRegistry::Of(const Component& component) {
  Registry& r = TheRegistry();
  // typeid on a reference gives the dynamic class, so an unregistered subclass of a registered
  // class yields nullptr, not its base.
  auto it = r.by_type.find(std::type_index(typeid(component)));
  return it == r.by_type.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Asset& asset) {
  Registry& r = TheRegistry();
  auto it = r.by_type.find(std::type_index(typeid(asset)));
  return it == r.by_type.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  const Registry& r = TheRegistry();
  return std::vector<const TypeInfo*>(r.in_order.begin(), r.in_order.end());
}

// Declared in component.h; answered here so that core needs no name table of its own.
std::string_view Component::TypeName() const {
  const TypeInfo* t = TypeRegistry::Of(*this);
  return t ? std::string_view(t->name) : std::string_view();
}

} // namespace engine
