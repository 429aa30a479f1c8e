/*
 * Creating or destroying a mask makes each RectTransform rebuild its cached parts when next asked.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FK_COMPONENT(RectMask)

RectMask::RectMask() {
  RectTransform::TouchStructure();
}
RectMask::~RectMask() {
  RectTransform::TouchStructure();
}

} // namespace engine
