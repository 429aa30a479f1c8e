#pragma once
// One thing wrong with the content: the file, the field inside it and what
// was expected. Loading logs each problem once and skips what it spoils; the
// content check returns the whole list.

#include <string>

namespace engine {

struct ContentProblem {
  std::string file;  // "items/hoe.json"
  std::string field; // "actions[1]", or "" for the file as a whole
  std::string message;
  bool warning = false; // loaded anyway (an unknown field, a value set by code only)

  // "items/hoe.json: actions[1]: no asset "actions/till""
  std::string ToString() const {
    std::string out = file;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
  }
};

} // namespace engine
