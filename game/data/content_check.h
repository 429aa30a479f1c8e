#pragma once
// The content check behind `furrowkin --check-content`: loads a content
// folder and lists everything wrong with the game's definitions, each
// problem naming the file, the field and what was expected. The engine
// reports what it can see (files that do not parse, unknown fields, wrong
// kinds, references to missing assets); the game adds its own rules: unique
// ids, the fields a definition cannot work without, level tracks that exist,
// numbers in their ranges, files named by icons and sounds, and (when asked)
// templates that are more than an empty placeholder.

#include "engine/content/content_problem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Asset;
}

namespace Furrowkin {

// Rules that are switched on by choice.
struct ContentCheckOptions {
  // A definition may not name a template that is still an empty placeholder
  // (a single object with nothing on it): on once every template is filled.
  bool require_filled_templates = false;
};

// Loads `folder` into the asset database (replacing what was loaded) and
// returns every problem of the engine and of the game's rules, engine
// problems first. Warnings are included and marked as such.
std::vector<engine::ContentProblem> CheckContent(const std::filesystem::path& folder,
                                                 const ContentCheckOptions& options = {});

// The game's rules alone, over the assets loaded now.
std::vector<engine::ContentProblem> CheckDefinitions(const ContentCheckOptions& options = {});

// ---- rules of definitions that live above this layer ----
// A class of a higher layer (a game setting of game/core) brings its own
// rules: one entry each, registered next to the class; CheckDefinitions runs
// every entry after its own rules.
struct ContentRule {
  const char* name; // the class it checks, for messages
  void (*check)(std::vector<engine::ContentProblem>& problems);
};
// For a static initialiser: `const bool registered = RegisterContentRule({...});`.
bool RegisterContentRule(ContentRule rule);
// A problem of the file `asset` came from, at `field`.
engine::ContentProblem DefinitionProblem(const engine::Asset& asset, std::string field,
                                         std::string message);

} // namespace Furrowkin
