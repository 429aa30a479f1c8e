/*
 * Registers EventTrigger as a component type; its handlers are in the header.
 */
#include "engine/ui/event_trigger.h"

#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(EventTrigger)

} // namespace engine
