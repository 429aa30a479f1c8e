/*
 * Builds the table on the first Get, so static initialisers can fill it in any order.
 */
#include "game/world/world_hooks.h"

namespace Furrowkin {

WorldHooks& WorldHooks::Get() {
  static WorldHooks hooks;
  return hooks;
}

} // namespace Furrowkin
