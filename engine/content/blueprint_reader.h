#pragma once
// Builds a Blueprint from the JSON of a template or a scene (see
// docs/content.md for the grammar). Internal to the content loaders.

#include "engine/content/blueprint.h"
#include "engine/content/field_json.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct BlueprintSource {
  FieldReader* reader = nullptr; // file name, problems, asset resolution
  // The blueprint of another template (nested instances); nullptr with
  // `*error` set when it is missing or broken.
  std::function<const Blueprint*(std::string_view path, std::string* error)> find_template;
  // Scenes name objects from their roots ("House/Door"); templates from
  // their root ("" or "." is the root itself, "Hinge/Panel" below it).
  bool scene_scope = false;
};

// `nodes` is a template's "root" object (one node) or a scene's "objects"
// list; `text_path` names it in messages ("root", "objects").
void ReadBlueprint(const nlohmann::json& nodes, const std::string& text_path,
                   BlueprintSource& source, Blueprint& out);

} // namespace engine
