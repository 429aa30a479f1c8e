/*
 * OnEnable hands straight over to the ADSS instance, keeping no state.
 */
#include "publisher/active_state.h"

#include "engine/core/type_registry.h"
#include "publisher/adss.h"

FK_COMPONENT(ActiveState)

void ActiveState::OnEnable() {
  ADSS::Ins()->ShowCustomAd();
}
