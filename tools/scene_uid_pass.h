#pragma once
// The "Generate UID" content command on a scene file: gives every UniqueID of
// the scene an identifier that no other object of the scene holds, as the
// content editor would before the scene ships.
//
// The identified objects are found in file order: objects placed directly in
// the scene, and those inside template instances (read from the templates'
// files, nested templates included). The first holder of an identifier keeps
// it; later holders and objects without one get fresh identifiers. A plain
// object's component is edited in place; an object inside a template
// instance gets an override on that instance ("Child:UniqueID.unique_id").
// Everything else in the file is kept.

#include <filesystem>
#include <string>
#include <vector>

namespace furrowkin_tools {

struct UidPassResult {
  bool ok = false;
  std::string error;                 // why nothing was written
  int identified = 0;                // UniqueIDs found in the scene
  std::vector<std::string> changes;  // "House/Door: '' -> 'a8Xk...'"
  std::vector<std::string> warnings; // objects that could not be given an identifier
  std::string text;                  // the new file text
};

// Reads the scene JSON `scene_text`, resolving templates against the content
// folder `content`. With `clear`, empties every identifier instead
// (the content editor's "clear all").
UidPassResult GenerateSceneUIDs(const std::string& scene_text, const std::filesystem::path& content,
                                bool clear = false);

} // namespace furrowkin_tools
