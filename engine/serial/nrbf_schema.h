#pragma once
// The closed set of types that one kind of MS-NRBF file may hold, with the
// names the file gives them. It is built once from the root type: every class,
// enum and map reachable from it, and nothing else. The writer takes its names
// from here; the reader builds only what is listed here.

#include "engine/serial/type_info.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::serial {

// How classes of the game's library are named in a file.
struct NrbfNames {
  std::string library = "Furrowkin";       // the library (assembly) simple name
  std::string class_prefix = "Furrowkin."; // put before every class and enum name
  std::string library_tail = "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

class NrbfSchema {
public:
  // `root` must describe a std::shared_ptr to a reflected class.
  NrbfSchema(const TypeInfo* root, NrbfNames names = {});

  const TypeInfo* root() const { return root_; }
  // "Furrowkin, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
  const std::string& library_name() const { return library_name_; }
  const NrbfNames& names() const { return names_; }
  // A problem with the types themselves (e.g. a map inside a value type), or "".
  const std::string& problem() const { return problem_; }

  // Names of a reachable type. For Enum, Struct and Object: `cls` is
  // "Furrowkin.PlayerData". For Map: the dictionary, its pair class, the
  // pairs array and the key's default comparer.
  struct Names {
    std::string cls;
    std::string qualified; // assembly-qualified, as used inside generic names
    std::string dictionary, pair, pair_array, comparer;
  };
  const Names& NamesOf(const TypeInfo* type) const;

  // A class or enum of the library by file name.
  struct ClassEntry {
    const ClassInfo* cls = nullptr;
    const TypeInfo* object = nullptr; // held by reference somewhere
    const TypeInfo* value = nullptr;  // held by value somewhere (value types)
    const TypeInfo* enumeration = nullptr;
  };
  const ClassEntry* FindClass(std::string_view name) const;
  const TypeInfo* FindDictionary(std::string_view name) const;
  const TypeInfo* FindPair(std::string_view name) const;
  bool IsComparer(std::string_view name) const;
  // True for the name of a library record that holds our classes.
  bool IsOurLibrary(std::string_view name) const;

private:
  void Visit(const TypeInfo* type, bool in_value_type);
  std::string Qualified(const TypeInfo* type);

  const TypeInfo* root_;
  NrbfNames names_;
  std::string library_name_;
  std::string problem_;
  std::unordered_map<const TypeInfo*, Names> names_of_;
  std::unordered_map<std::string, ClassEntry> classes_;
  std::unordered_map<std::string, const TypeInfo*> dictionaries_;
  std::unordered_map<std::string, const TypeInfo*> pairs_;
  std::unordered_map<std::string, bool> comparers_;
};

// The published names of the mscorlib types the format uses.
namespace nrbf_names {
inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
}

} // namespace engine::serial
