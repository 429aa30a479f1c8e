#include "game/core/world_records.h"

#include <cstdio>

namespace Furrowkin {

namespace {
// A float as the game prints it: up to seven significant digits.
std::string Text(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  return buf;
}
} // namespace

std::string Vector3Data::ToString() const {
  std::string text(1, '[');
  text.append(Text(x)).append(", ").append(Text(y)).append(", ").append(Text(z)).append("]");
  return text;
}

std::string QuaternionData::ToString() const {
  std::string text(1, '[');
  text.append(Text(x)).append(", ").append(Text(y)).append(", ").append(Text(z));
  text.append(", ").append(Text(w)).append("]");
  return text;
}

} // namespace Furrowkin
