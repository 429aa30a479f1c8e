#include "engine/ui/rect_mask.h"

#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(RectMask)

} // namespace engine
