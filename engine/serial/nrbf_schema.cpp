/*
 * Walks the type graph from the root inside the constructor and fills name tables that both
 * directions of serialization use. Visit goes depth first and records names per type, plus reverse
 * tables from file name back to type; Qualified builds the long names that get nested inside
 * generic ones. After construction the lookups only read these tables, and a name that was not
 * recorded gives null, false or an empty Names. A bad type graph does not throw: it leaves a text
 * in problem_, which the caller has to check.
 */
#include "engine/serial/nrbf_schema.h"

namespace engine::serial {

namespace {
std::string System(std::string_view type) {
  return std::string(type) + ", " + std::string(nrbf_names::kMscorlib);
}
std::string Generic(std::string_view name, const std::string& a, const std::string& b) {
  return std::string(name) + "[[" + a + "],[" + b + "]]";
}
} // namespace

NrbfSchema::NrbfSchema(const TypeInfo* root, NrbfNames names)
    : root_(root), names_(std::move(names)) {
  // Reads names_, not the parameter, which has been moved from by now.
  library_name_ = names_.library + ", " + names_.library_tail;
  if (!root || root->kind != Kind::Object) {
    problem_ = "the root of a file must be a class held by reference";
    return;
  }
  Visit(root, false);
}

// For a map this reads the dictionary name back from names_of_, so Visit must have set it first;
// otherwise the result would begin with an empty name.
std::string NrbfSchema::Qualified(const TypeInfo* type) {
  switch (type->kind) {
  case Kind::Int32:
    return System("System.Int32");
  case Kind::Single:
    return System("System.Single");
  case Kind::Boolean:
    return System("System.Boolean");
  case Kind::DateTime:
    return System("System.DateTime");
  case Kind::String:
    return System("System.String");
  case Kind::Map:
    return NamesOf(type).dictionary + ", " + std::string(nrbf_names::kMscorlib);
  default:
    return names_.class_prefix + std::string(type->Name()) + ", " + library_name_;
  }
}

void NrbfSchema::Visit(const TypeInfo* type, bool in_value_type) {
  // The entry is made before descending, so a class that refers to itself, directly or through a
  // map, ends the recursion here.
  if (names_of_.count(type)) return;
  Names& n = names_of_[type];
  switch (type->kind) {
  case Kind::Enum:
  case Kind::Struct:
  case Kind::Object: {
    n.cls = names_.class_prefix + std::string(type->Name());
    // A class held both by pointer and by value shares one entry, with object and value each set
    // by its own visit.
    ClassEntry& entry = classes_[n.cls];
    entry.cls = type->cls;
    if (type->kind == Kind::Enum)
      entry.enumeration = type;
    else if (type->kind == Kind::Struct)
      entry.value = type;
    else
      entry.object = type;
    if (type->kind != Kind::Enum)
      for (const FieldInfo& f : type->cls->fields)
        Visit(f.type, in_value_type || type->kind == Kind::Struct);
    break;
  }
  case Kind::Map: {
    if (in_value_type && problem_.empty()) problem_ = "a value type may not hold a map";
    Visit(type->key, in_value_type);
    Visit(type->value, in_value_type);
    // Key and value were visited just above, so a map nested as a value already has its dictionary
    // name. A map from string to int gives k = "System.String, mscorlib, ..." and v =
    // "System.Int32, mscorlib, ...".
    std::string k = Qualified(type->key), v = Qualified(type->value);
    Names& m = names_of_[type];
    m.dictionary = Generic("System.Collections.Generic.Dictionary`2", k, v);
    m.pair = Generic("System.Collections.Generic.KeyValuePair`2", k, v);
    m.pair_array = m.pair + "[]";
    bool enum_key = type->key->kind == Kind::Enum;
    m.comparer = std::string(enum_key ? "System.Collections.Generic.EnumEqualityComparer`1[["
                                      : "System.Collections.Generic.GenericEqualityComparer`1[[") +
                 k + "]]";
    dictionaries_[m.dictionary] = type;
    pairs_[m.pair] = type;
    // What other writers use for the same default comparer.
    comparers_[m.comparer] = true;
    comparers_["System.Collections.Generic.ObjectEqualityComparer`1[[" + k + "]]"] = true;
    comparers_[(enum_key ? "System.Collections.Generic.GenericEqualityComparer`1[["
                         : "System.Collections.Generic.EnumEqualityComparer`1[[") +
               k + "]]"] = !enum_key;
    break;
  }
  default:
    break;
  }
  Names& done = names_of_[type];
  // Must follow the switch, since a map's qualified name is built from the dictionary name set
  // there.
  if (done.qualified.empty()) done.qualified = Qualified(type);
}

const NrbfSchema::Names& NrbfSchema::NamesOf(const TypeInfo* type) const {
  static const Names none;
  auto it = names_of_.find(type);
  return it == names_of_.end() ? none : it->second;
}

const NrbfSchema::ClassEntry* NrbfSchema::FindClass(std::string_view name) const {
  auto it = classes_.find(std::string(name));
  return it == classes_.end() ? nullptr : &it->second;
}

const TypeInfo* NrbfSchema::FindDictionary(std::string_view name) const {
  auto it = dictionaries_.find(std::string(name));
  return it == dictionaries_.end() ? nullptr : it->second;
}

const TypeInfo* NrbfSchema::FindPair(std::string_view name) const {
  auto it = pairs_.find(std::string(name));
  return it == pairs_.end() ? nullptr : it->second;
}

bool NrbfSchema::IsComparer(std::string_view name) const {
  return comparers_.count(std::string(name)) > 0;
}

bool NrbfSchema::IsOurLibrary(std::string_view name) const {
  if (name == names_.library) return true;
  return name.size() > names_.library.size() &&
         name.substr(0, names_.library.size()) == names_.library &&
         name[names_.library.size()] == ',';
}

} // namespace engine::serial
