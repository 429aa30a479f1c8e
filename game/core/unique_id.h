#pragma once
// Unique identifiers: the string key under which an object keeps its state
// in the world-state record.

#include <string>

namespace Furrowkin {

class UniqueID {
public:
  // A random identifier of min to max-1 characters from A-Z, a-z and 0-9,
  // drawn from the engine's shared generator. Every caller uses (11, 17).
  static std::string GenerateUniqueID(int min, int max);
};

} // namespace Furrowkin
