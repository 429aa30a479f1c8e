/*
 * Registers the methods reachable by name; MoreGame makes the same host call as the base class's
 * click handler.
 */
#include "publisher/more_game_manager.h"

#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"

FK_COMPONENT(MoreGameManager)
FK_METHOD_STRING(MoreGameManager, setMoreGame)
FK_METHOD(MoreGameManager, MoreGame)

void MoreGameManager::MoreGame() {
  engine::HostBridge::Call("MoreGame");
}
