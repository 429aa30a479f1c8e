/*
 * Holds the one hook table, built on first call so static initialisers can fill it.
 */
#include "game/core/game_hooks.h"

namespace Furrowkin {

GameHooks& GameHooks::Get() {
  static GameHooks hooks;
  return hooks;
}

} // namespace Furrowkin
