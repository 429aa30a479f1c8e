/*
 * Registers the methods reachable by name; Policy makes the same host call as the base class's
 * click handler.
 */
#include "publisher/policy_manager.h"

#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"

FK_COMPONENT(PolicyManager)
FK_METHOD_STRING(PolicyManager, setPolicy)
FK_METHOD(PolicyManager, Policy)

void PolicyManager::Policy() {
  engine::HostBridge::Call("Policy");
}
