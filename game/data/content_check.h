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
#include <vector>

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

} // namespace Furrowkin
