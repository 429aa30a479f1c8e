/*
 * Asks each frame whether the pointer rests on this object, and if so fills the shared tooltip
 * panel. The panel's target is the only record of what is shown: while it equals this object
 * nothing is filled again.
 */
#include "game/ui/tooltip_target.h"

#include "game/core/the_game.h"
#include "game/data/craft_data.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/tooltip_panel.h"
#include "game/world/s_object.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace Furrowkin {

FK_COMPONENT(TooltipTarget)

void TooltipTarget::Awake() {
  select = gameObject().GetComponent<Selectable>();
  sobject = gameObject().GetComponent<SObject>();
}

void TooltipTarget::Update() {
  if (TheGame::IsMobile()) return;
  TooltipPanel* panel = TooltipPanel::Get();
  Selectable* own = select.Get();
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!panel || !own || !own->IsHovered() || panel->GetTarget() == own) return;
  if (mouse && mouse->IsMovingMouse(kRestTime)) return;

  const CraftData* data = nullptr;
  // Data of another kind casts to null, so even an Automatic target then shows its own title and
  // text.
  if (SObject* object = sobject.Get()) data = dynamic_cast<const CraftData*>(object->GetData());
  if (type == TooltipTargetType::Automatic && data)
    panel->Set(own, data);
  else
    panel->Set(own, title, text, icon);
  panel->SetSize(width, height, text_size);
}

} // namespace Furrowkin
