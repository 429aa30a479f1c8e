/*
 * Writes assets and live object trees as indented JSON text, walking the reflected fields through
 * the type registry. An object tree is built by recursion from the given object down through its
 * child transforms.
 */
#include "engine/content/content_dump.h"

#include "engine/content/field_json.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Leaves out what equals the default: an empty tag, layer 0, being active and having no children.
// The transform is local to the parent, with the rotation given as Euler angles.
json ObjectJson(const GameObject& object) {
  json out = json::object();
  out["name"] = object.name();
  if (!object.tag().empty()) out["tag"] = object.tag();
  if (object.layer() != 0) out["layer"] = object.layer();
  if (!object.ActiveSelf()) out["active"] = false;
  const Transform& t = object.transform();
  glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
  glm::vec3 r = mathf::EulerAngles(t.LocalRotation());
  out["position"] = json::array({p.x, p.y, p.z});
  out["rotation"] = json::array({r.x, r.y, r.z});
  out["scale"] = json::array({s.x, s.y, s.z});
  json components = json::array();
  for (Component* c : object.Components()) {
    const TypeInfo* type = TypeRegistry::Of(*c);
    json cj = json::object();
    // A component whose class is not registered still appears, with a placeholder type and no
    // fields.
    if (type) WriteFields(*type, type->component_address(c), cj);
    cj["$type"] = type ? type->name : std::string("(unregistered)");
    if (!c->enabled()) cj["enabled"] = false;
    components.push_back(std::move(cj));
  }
  out["components"] = std::move(components);
  json children = json::array();
  for (const Transform* child : t.Children()) children.push_back(ObjectJson(child->gameObject()));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

} // namespace

std::string DumpAsset(const Asset& asset) {
  json out = json::object();
  const TypeInfo* type = TypeRegistry::Of(asset);
  // The cast is needed because the address function takes a non-const asset.
  if (type && type->asset_address)
    WriteFields(*type, type->asset_address(const_cast<Asset*>(&asset)), out);
  out["$type"] = type ? type->name : std::string("(unregistered)");
  return out.dump(2);
}

std::string DumpObject(const GameObject& object) {
  return ObjectJson(object).dump(2);
}

} // namespace engine
