/*
 * Creates the shared hook table on first use, whatever the static-initialisation order.
 */
#include "game/player/player_hooks.h"

namespace Furrowkin {

PlayerHooks& PlayerHooks::Get() {
  static PlayerHooks hooks;
  return hooks;
}

} // namespace Furrowkin
