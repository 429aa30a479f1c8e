#pragma once
// Reading reflected fields from JSON and writing them back, driven by the
// type-erased descriptions of the type registry. Used only by the content
// loaders; nothing outside engine/content sees JSON.
//
// Values, by kind:
//   bool true/false; integers (a whole number); numbers; strings;
//   enums by member name ("Consumable") or by number (10);
//   vec2/vec3/vec4 [x, y, ...] or {"x": .., "y": ..}; vec4 also {"r","g","b","a"}
//     or "#RRGGBB" / "#RRGGBBAA";
//   rotations [x, y, z] Euler degrees or [x, y, z, w] quaternion;
//   curves [[time, value], ...] (smooth) or [{"time","value","in","out"}, ...];
//   lists [..]; maps {"key": value}; nested structs {"field": value};
//   asset references "items/hoe" (or null);
//   object and component references: a path of object names (templates and scenes).

#include "engine/content/content_problem.h"
#include "engine/core/type_registry.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One step from a component or asset to a value inside it.
struct FieldStep {
  enum Kind : uint8_t { Field, Index, Key };
  Kind kind = Field;
  const FieldInfo* field = nullptr;
  size_t index = 0;
  std::string key;
  bool operator==(const FieldStep&) const = default;

  static FieldStep OfField(const FieldInfo* f) { return FieldStep{Field, f, 0, {}}; }
  static FieldStep OfIndex(size_t i) { return FieldStep{Index, nullptr, i, {}}; }
  static FieldStep OfKey(std::string k) { return FieldStep{Key, nullptr, 0, std::move(k)}; }
};
using FieldPath = std::vector<FieldStep>;

// The address the path leads to inside `object` of `type`, and the value's
// type; nullptr when an index or key no longer exists.
void* FollowFieldPath(const TypeInfo& type, void* object, const FieldPath& path,
                      const ValueType** value_type = nullptr);

class FieldReader {
public:
  FieldReader(std::string file, std::vector<ContentProblem>* problems)
      : file_(std::move(file)), problems_(problems) {}

  // Resolves an asset reference; nullptr with `*error` set when it cannot.
  std::function<Asset*(std::string_view path, const ValueType& type, std::string* error)>
      resolve_asset;
  // Takes an object or component reference written at `path` (templates and
  // scenes record it and set it at instantiation). Unset: not allowed here.
  std::function<bool(std::string_view target, const ValueType& type, const FieldPath& path,
                     std::string* error)>
      resolve_object;

  // Loads the members of `json` (an object) into `object`. Keys starting
  // with '$' and those in `ignored` are not fields. False on any error; the
  // fields that could be read are set, the others keep their defaults.
  bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json,
                  std::string_view text_path, const FieldPath& steps,
                  std::initializer_list<std::string_view> ignored = {});
  // Loads one field's value, refusing a number outside the field's range
  // (the field keeps what it held).
  bool ReadField(const FieldInfo& field, void* address, const nlohmann::json& json,
                 const std::string& text_path, const FieldPath& steps);
  // Loads one value; `text_path` names it in messages ("actions[1]").
  bool ReadValue(const ValueType& type, void* address, const nlohmann::json& json,
                 const std::string& text_path, const FieldPath& steps);

  void Error(std::string_view field, std::string message);
  void Warning(std::string_view field, std::string message);
  int error_count() const { return errors_; }
  const std::string& file() const { return file_; }

private:
  std::string file_;
  std::vector<ContentProblem>* problems_;
  int errors_ = 0;
};

// The JSON form of a value or of every field of an object (debug dumps, the
// content check). Object references are written as the target's name path.
void WriteValue(const ValueType& type, const void* address, nlohmann::json& out);
void WriteFields(const TypeInfo& type, const void* object, nlohmann::json& out);

// A short description of a JSON value for messages: "\"twenty\"", "3.5", "an object".
std::string DescribeJson(const nlohmann::json& json);

} // namespace engine
