#include "engine/content/field_json.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

using nlohmann::json;

namespace {

// An empty path means the top level, so the result there is "speed" and not ".speed"; deeper it is
// "actions[1].speed".
std::string Join(std::string_view path, std::string_view field) {
  if (path.empty()) return std::string(field);
  return std::string(path) + "." + std::string(field);
}

// A range bound as content would write it: "0.01", "1000", "24".
std::string NumberText(double v) {
  return fmt::format("{}", v);
}

// A list must hold exactly `count` numbers, but an object may leave components out, and those keep
// what the caller put in `out`. On failure `out` may be partly written, so callers pass a copy or
// a scratch array.
bool ReadFloats(const json& j, float* out, int count, std::initializer_list<const char*> names) {
  if (j.is_array()) {
    if (static_cast<int>(j.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) return false;
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    int i = 0;
    for (const char* name : names) {
      if (i >= count) break;
      auto it = j.find(name);
      if (it != j.end()) {
        if (!it->is_number()) return false;
        out[i] = it->get<float>();
      }
      ++i;
    }
    // The first loop looks only for known names, so this second pass is what refuses a stray key:
    // {"x": 1, "q": 2} fails instead of losing q. Names at or past `count` are refused too.
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      int k = 0;
      for (const char* name : names) known |= (k++ < count && key == name);
      if (!known) return false;
    }
    return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two hex digits per channel. "#FF8000" gives 255/255, 128/255 and 0, and alpha stays at its
// preset 1; the nine-character form sets alpha too. Both accepted lengths are odd, so s[i + 1]
// stays inside the string.
bool ReadHexColor(const std::string& s, glm::vec4& out) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 1, n = 0; i < s.size(); i += 2, ++n) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    c[n] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = glm::vec4(c[0], c[1], c[2], c[3]);
  return true;
}

// A bare number makes a constant curve. In a list, each key may be an array or an object, and the
// two forms may be mixed. `out` is assigned only once the whole input has been accepted.
bool ReadCurve(const json& j, Curve& out) {
  if (j.is_number()) {
    out = Curve::Constant(j.get<float>());
    return true;
  }
  if (!j.is_array()) return false;
  std::vector<CurveKey> keys;
  // Stays true only if every key brings both tangents. One key without them clears it for the
  // whole curve, and an empty list starts out false.
  bool tangents_given = !j.empty();
  for (const json& k : j) {
    CurveKey key;
    if (k.is_array()) {
      if (k.size() < 2 || k.size() > 4) return false;
      for (const json& n : k)
        if (!n.is_number()) return false;
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      if (k.size() == 4) {
        key.in_tangent = k[2].get<float>();
        key.out_tangent = k[3].get<float>();
      } else {
        tangents_given = false;
      }
    } else if (k.is_object()) {
      // Returns false only for a member that is there but not a number. A missing one succeeds
      // with `present` false, because the caller treats a missing time or value as an error but a
      // missing tangent as allowed.
      auto number = [&k](const char* name, float& v, bool& present) {
        auto it = k.find(name);
        present = it != k.end();
        if (!present) return true;
        if (!it->is_number()) return false;
        v = it->get<float>();
        return true;
      };
      bool has_time, has_value, has_in, has_out;
      if (!number("time", key.time, has_time) || !number("value", key.value, has_value) ||
          !number("in", key.in_tangent, has_in) || !number("out", key.out_tangent, has_out))
        return false;
      if (!has_time || !has_value) return false;
      if (!has_in || !has_out) tangents_given = false;
    } else {
      return false;
    }
    keys.push_back(key);
  }
  // The second argument is the inverse of the flag: given tangents are kept as they are only when
  // no key lacked one.
  out = Curve(std::move(keys), !tangents_given);
  return true;
}

// Walks up the parents and puts each name in front: a Hoe under Hand under Player gives
// "Player/Hand/Hoe". Null gives an empty string.
std::string ObjectPath(const GameObject* object) {
  if (!object) return "";
  std::string path = object->name();
  for (const Transform* t = object->transform().Parent(); t; t = t->Parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

} // namespace

std::string DescribeJson(const json& j) {
  switch (j.type()) {
  case json::value_t::null:
    return "null";
  case json::value_t::object:
    return "an object";
  case json::value_t::array:
    return "a list";
  case json::value_t::boolean:
    return j.get<bool>() ? "true" : "false";
  default: {
    std::string s = j.dump();
    // 37 characters plus the three dots make 40, so a long string or number can't flood a message.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
  }
  }
}

// Walks the steps from `object`, keeping the address and its value type in pace. For
// "actions[1].amount" the steps are a field, index 1, then a field of the element. An empty path
// returns `object` itself with a null value type. Field steps are not checked against `type`, so
// the path must have been built for that type.
void* FollowFieldPath(const TypeInfo& type, void* object, const FieldPath& path,
                      const ValueType** value_type) {
  void* address = object;
  const ValueType* vt = nullptr;
  for (const FieldStep& step : path) {
    switch (step.kind) {
    case FieldStep::Field:
      address = step.field->Address(address);
      vt = step.field->type;
      break;
    case FieldStep::Index:
      // The size is checked on every walk because the list may be shorter now than when the path
      // was recorded. A null `vt` means the path began with an index, which has no list to apply
      // to.
      if (!vt || vt->kind != ValueKind::List || step.index >= vt->size(address)) return nullptr;
      address = vt->at(address, step.index);
      vt = vt->element;
      break;
    case FieldStep::Key:
      if (!vt || vt->kind != ValueKind::Map) return nullptr;
      address = vt->map_find(address, step.key);
      if (!address) return nullptr;
      vt = vt->element;
      break;
    }
  }
  (void)type;
  if (value_type) *value_type = vt;
  return address;
}

// The count rises even when no problem list was given, so error_count() works without one.
void FieldReader::Error(std::string_view field, std::string message) {
  ++errors_;
  if (problems_)
    problems_->push_back(ContentProblem{file_, std::string(field), std::move(message)});
}

// Leaves the error count alone, and ReadFields does not turn false because of one.
void FieldReader::Warning(std::string_view field, std::string message) {
  if (problems_)
    problems_->push_back(ContentProblem{file_, std::string(field), std::move(message), true});
}

bool FieldReader::ReadFields(const TypeInfo& type, void* object, const json& j,
                             std::string_view text_path, const FieldPath& steps,
                             std::initializer_list<std::string_view> ignored) {
  if (!j.is_object()) {
    Error(text_path, "expected an object of " + type.name + " fields, got " + DescribeJson(j));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : j.items()) {
    if (!key.empty() && key[0] == '$') continue;
    bool skip = false;
    for (std::string_view i : ignored) skip |= key == i;
    if (skip) continue;
    const FieldInfo* field = type.FindField(key);
    std::string field_path = Join(text_path, key);
    if (!field) {
      Warning(field_path, "no field of that name in " + type.name);
      continue;
    }
    if (field->options.Has(FieldOptions::kNotLoaded)) {
      Warning(field_path, "is set by the game, not by content; ignored");
      continue;
    }
    FieldPath field_steps = steps;
    field_steps.push_back(FieldStep::OfField(field));
    ok &= ReadField(*field, field->Address(object), value, field_path, field_steps);
  }
  for (const FieldInfo& field : type.fields) {
    if (field.options.Has(FieldOptions::kRequired) && !j.contains(std::string(field.name))) {
      Error(Join(text_path, field.name), "missing (" + field.type->name + " required)");
      ok = false;
    }
  }
  return ok;
}

bool FieldReader::ReadField(const FieldInfo& field, void* address, const json& j,
                            const std::string& path, const FieldPath& steps) {
  const FieldOptions& o = field.options;
  if (o.has_range && j.is_number()) {
    double v = j.get<double>();
    if (!(v >= o.min && v <= o.max)) {
      Error(path,
            "expected " +
                std::string(field.type->kind == ValueKind::Int ? "a whole number" : "a number") +
                " from " + NumberText(o.min) + " to " + NumberText(o.max) + ", got " +
                DescribeJson(j));
      return false;
    }
  }
  return ReadValue(*field.type, address, j, path, steps);
}

// Stores one value at `address`, which must point to a live object of the described type. A scalar
// or vector that fails leaves the old value in place, while lists and maps are emptied first and
// may end up partly filled.
bool FieldReader::ReadValue(const ValueType& type, void* address, const json& j,
                            const std::string& path, const FieldPath& steps) {
  auto fail = [&](const std::string& expected) {
    Error(path, "expected " + expected + ", got " + DescribeJson(j));
    return false;
  };
  switch (type.kind) {
  case ValueKind::Bool:
    if (!j.is_boolean()) return fail("true or false");
    type.set_int(address, j.get<bool>() ? 1 : 0);
    return true;
  case ValueKind::Int: {
    int64_t v;
    if (j.is_number_integer()) {
      // Converting a larger unsigned number to int64_t would wrap: 18446744073709551615 would
      // become -1 and could pass the range check below.
      if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        return fail("a whole number from " + std::to_string(type.min_int) + " to " +
                    std::to_string(type.max_int));
      v = j.get<int64_t>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::fabs(j.get<double>()) < 9.0e18) {
      v = static_cast<int64_t>(j.get<double>());
    } else {
      return fail("a whole number");
    }
    // The cast to the field's own width happens after this check, so a value that is too big is
    // refused, not cut off.
    if (v < type.min_int || v > type.max_int)
      return fail("a whole number from " + std::to_string(type.min_int) + " to " +
                  std::to_string(type.max_int));
    type.set_int(address, v);
    return true;
  }
  case ValueKind::Float:
    if (!j.is_number()) return fail("a number");
    type.set_float(address, j.get<double>());
    return true;
  case ValueKind::String:
    if (!j.is_string()) return fail("a string");
    *static_cast<std::string*>(address) = j.get<std::string>();
    return true;
  case ValueKind::Enum: {
    const EnumTable* table = type.enum_table;
    // With a table, both names and numbers must belong to a member. Without one, only numbers are
    // accepted and only the range of the type is checked.
    if (j.is_string() && table) {
      std::optional<int64_t> v = table->ValueOf(j.get<std::string>());
      if (!v) return fail("one of " + table->NameList() + " (" + type.name + ")");
      type.set_int(address, *v);
      return true;
    }
    if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      if (table && !table->NameOf(v))
        return fail("one of " + table->NameList() + " (" + type.name + ")");
      if (v < type.min_int || v > type.max_int) return fail("a " + type.name + " number");
      type.set_int(address, v);
      return true;
    }
    return fail(table ? "one of " + table->NameList() + " (" + type.name + ")"
                      : std::string("an enum number"));
  }
  case ValueKind::Vec2: {
    // Starting from the current value lets an object give just some components: with (1, 5) in
    // place, {"y": 2} yields (1, 2). The copy is written back only on success. Vec3 and Vec4 work
    // the same way.
    glm::vec2 v = *static_cast<glm::vec2*>(address);
    if (!ReadFloats(j, &v.x, 2, {"x", "y"})) return fail("[x, y]");
    *static_cast<glm::vec2*>(address) = v;
    return true;
  }
  case ValueKind::Vec3: {
    glm::vec3 v = *static_cast<glm::vec3*>(address);
    if (!ReadFloats(j, &v.x, 3, {"x", "y", "z"})) return fail("[x, y, z]");
    *static_cast<glm::vec3*>(address) = v;
    return true;
  }
  case ValueKind::Vec4: {
    glm::vec4 v = *static_cast<glm::vec4*>(address);
    // An object is tried as x, y, z, w first and as r, g, b, a second. Each try refuses the
    // other's names, so a mix such as {"x": 1, "g": 1} fails both.
    bool ok = j.is_string() ? ReadHexColor(j.get<std::string>(), v)
                            : (ReadFloats(j, &v.x, 4, {"x", "y", "z", "w"}) ||
                               ReadFloats(j, &v.x, 4, {"r", "g", "b", "a"}));
    if (!ok) return fail("[x, y, z, w] or \"#RRGGBB\"");
    *static_cast<glm::vec4*>(address) = v;
    return true;
  }
  case ValueKind::Quat: {
    float f[4] = {0, 0, 0, 1};
    // The length picks the meaning: three numbers are Euler angles, four a quaternion. The name
    // list is empty because rotations have no object form.
    if (j.is_array() && j.size() == 3 && ReadFloats(j, f, 3, {})) {
      *static_cast<glm::quat*>(address) = mathf::Euler(glm::vec3(f[0], f[1], f[2]));
      return true;
    }
    if (j.is_array() && j.size() == 4 && ReadFloats(j, f, 4, {})) {
      // The glm constructor takes w first, while the JSON order is x, y, z, w, hence f[3] in
      // front.
      glm::quat q(f[3], f[0], f[1], f[2]);
      float len = glm::length(q);
      // A length near zero can't be divided out. Any other length is normalized, so [0, 0, 0, 2]
      // is stored as [0, 0, 0, 1].
      if (len < 1e-6f) return fail("a non-zero quaternion [x, y, z, w]");
      *static_cast<glm::quat*>(address) = q / len;
      return true;
    }
    return fail("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  }
  case ValueKind::Curve: {
    Curve c;
    if (!ReadCurve(j, c)) return fail("a curve [[time, value], ...]");
    *static_cast<Curve*>(address) = std::move(c);
    return true;
  }
  case ValueKind::List: {
    if (!j.is_array()) return fail("a list");
    // Going through zero drops the old elements, so the JSON list replaces the default list
    // instead of merging with it. The full size is set before the loop, so no element moves while
    // it is being filled.
    type.resize(address, 0);
    type.resize(address, j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      FieldPath s = steps;
      s.push_back(FieldStep::OfIndex(i));
      // An element that fails keeps its slot, so later elements stay at the index they have in the
      // file.
      ok &= ReadValue(*type.element, type.at(address, i), j[i],
                      path + "[" + std::to_string(i) + "]", s);
    }
    return ok;
  }
  case ValueKind::Map: {
    if (!j.is_object()) return fail("an object of \"key\": value");
    // As with lists, the entries from the file replace the defaults; none of the old keys survive.
    type.clear(address);
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
      FieldPath s = steps;
      s.push_back(FieldStep::OfKey(key));
      ok &= ReadValue(*type.element, type.map_slot(address, key), value, path + "[\"" + key + "\"]",
                      s);
    }
    return ok;
  }
  case ValueKind::Struct:
    // Members the JSON leaves out keep the values already at `address`, and problems inside are
    // named below `path`, as in "actions[1].amount".
    return ReadFields(*type.struct_type(), address, j, path, steps);
  case ValueKind::AssetRef: {
    if (j.is_null()) {
      type.set_asset(address, nullptr);
      return true;
    }
    if (!j.is_string()) return fail("an asset path (" + type.name + ")");
    // This text is reported only if no resolver is set; otherwise the resolver gets `error` to
    // fill with its own reason.
    std::string error = "no asset resolver";
    Asset* asset = resolve_asset ? resolve_asset(j.get<std::string>(), type, &error) : nullptr;
    if (!asset) {
      Error(path, error);
      return false;
    }
    type.set_asset(address, asset);
    return true;
  }
  // Apart from null, nothing is stored at `address` here. The callback gets the steps instead of
  // the address, so the reference can be set later at the matching place in another object.
  case ValueKind::ObjectRef:
  case ValueKind::ComponentRef: {
    if (j.is_null()) {
      if (type.kind == ValueKind::ObjectRef)
        type.set_object(address, nullptr);
      else
        type.set_component(address, nullptr);
      return true;
    }
    if (!j.is_string()) return fail("an object path (" + type.name + ")");
    if (!resolve_object) {
      Error(path, "object references are allowed only in templates and scenes");
      return false;
    }
    std::string error;
    if (!resolve_object(j.get<std::string>(), type, steps, &error)) {
      Error(path, error);
      return false;
    }
    return true;
  }
  }
  // Reached only for a kind that has no case above.
  return fail("a value");
}

void WriteValue(const ValueType& type, const void* address, json& out) {
  // The element accessors are called with a mutable pointer; this function only reads through it.
  void* a = const_cast<void*>(address);
  switch (type.kind) {
  case ValueKind::Bool:
    out = type.get_int(address) != 0;
    return;
  case ValueKind::Int:
    out = type.get_int(address);
    return;
  case ValueKind::Float:
    out = type.get_float(address);
    return;
  case ValueKind::String:
    out = *static_cast<const std::string*>(address);
    return;
  case ValueKind::Enum: {
    int64_t v = type.get_int(address);
    // A value without a name is written as its number, so it still shows in the output.
    const std::string* name = type.enum_table ? type.enum_table->NameOf(v) : nullptr;
    if (name)
      out = *name;
    else
      out = v;
    return;
  }
  case ValueKind::Vec2: {
    auto v = *static_cast<const glm::vec2*>(address);
    out = json::array({v.x, v.y});
    return;
  }
  case ValueKind::Vec3: {
    auto v = *static_cast<const glm::vec3*>(address);
    out = json::array({v.x, v.y, v.z});
    return;
  }
  case ValueKind::Vec4: {
    auto v = *static_cast<const glm::vec4*>(address);
    out = json::array({v.x, v.y, v.z, v.w});
    return;
  }
  case ValueKind::Quat: {
    // Three numbers, which ReadValue takes back as Euler angles. The angles may differ from those
    // first written in a file while giving the same rotation.
    glm::vec3 e = mathf::EulerAngles(*static_cast<const glm::quat*>(address));
    out = json::array({e.x, e.y, e.z});
    return;
  }
  // Both tangents are written for each key, so reading a non-empty result back keeps them as
  // given.
  case ValueKind::Curve: {
    out = json::array();
    for (const CurveKey& k : static_cast<const Curve*>(address)->Keys())
      out.push_back(
          {{"time", k.time}, {"value", k.value}, {"in", k.in_tangent}, {"out", k.out_tangent}});
    return;
  }
  case ValueKind::List:
    out = json::array();
    for (size_t i = 0, n = type.size(address); i < n; ++i) {
      json e;
      WriteValue(*type.element, type.at(a, i), e);
      out.push_back(std::move(e));
    }
    return;
  // out[key] creates the member as null, and the recursive call then fills it in place.
  case ValueKind::Map:
    out = json::object();
    for (const std::string& key : type.map_keys(address))
      WriteValue(*type.element, type.map_find(a, key), out[key]);
    return;
  case ValueKind::Struct:
    WriteFields(*type.struct_type(), address, out);
    return;
  case ValueKind::AssetRef: {
    const Asset* asset = type.get_asset(address);
    out = asset ? json(asset->asset_path()) : json(nullptr);
    return;
  }
  case ValueKind::ObjectRef: {
    const GameObject* o = type.get_object(address);
    out = o ? json(ObjectPath(o)) : json(nullptr);
    return;
  }
  // Only the path of the owning object is written, so references to two components on one object
  // look the same.
  case ValueKind::ComponentRef: {
    const Component* c = type.get_component(address);
    out = c ? json(ObjectPath(&c->gameObject())) : json(nullptr);
    return;
  }
  }
}

// Goes through every field without looking at its options, so the output can hold fields that
// ReadFields would ignore with a warning.
void WriteFields(const TypeInfo& type, const void* object, json& out) {
  out = json::object();
  for (const FieldInfo& f : type.fields)
    WriteValue(*f.type, f.Address(object), out[std::string(f.name)]);
}

} // namespace engine
