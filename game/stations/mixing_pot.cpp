#include "game/stations/mixing_pot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_COMPONENT(MixingPot)

void MixingPot::Start() {
  select = engine::Handle<Selectable>(gameObject().GetComponent<Selectable>());
  if (Selectable* s = select.Get())
    s->onUse.AddListener(this, [this](PlayerCharacter* player) { OnUse(player); });
}

void MixingPot::OnUse(PlayerCharacter* player) {
  Selectable* s = select.Get();
  const std::string uid = s ? s->GetUID() : std::string();
  if (uid.empty()) {
    engine::LogError("You must generate the UID to use the mixing pot feature.");
    return;
  }
  onOpen.Invoke(this, player, uid);
}

} // namespace Furrowkin
