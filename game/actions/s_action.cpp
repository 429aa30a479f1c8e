#include "game/actions/s_action.h"

#include "game/actions/a_action.h"
#include "game/actions/m_action.h"

#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_ASSET(SAction)

void SAction::DoAction(PlayerCharacter*, Selectable*) const {}
void SAction::DoAction(PlayerCharacter*, ItemSlot*) const {}
bool SAction::CanDoAction(PlayerCharacter*, Selectable*) const {
  return true;
}
bool SAction::CanDoAction(PlayerCharacter*, ItemSlot*) const {
  return true;
}

bool SAction::IsAuto() const {
  return dynamic_cast<const AAction*>(this) != nullptr;
}
bool SAction::IsMerge() const {
  return dynamic_cast<const MAction*>(this) != nullptr;
}

} // namespace Furrowkin
