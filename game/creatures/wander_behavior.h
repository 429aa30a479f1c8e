#pragma once
// How a creature with nothing to do walks about: livestock around the spot
// where it was created, wild animals around wherever they are.

#include "engine/core/enum_table.h"

#include <cstdint>

namespace Furrowkin {

enum class WanderBehavior : int32_t {
  None = 0,
  WanderNear = 10, // around the spot where the creature was created
  WanderFar = 20,  // around wherever it is now
};
FK_ENUM(WanderBehavior, None, WanderNear, WanderFar)

} // namespace Furrowkin
