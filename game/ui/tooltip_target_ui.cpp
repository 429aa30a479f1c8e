/*
 * Times how long the pointer stays on the element and fills the shared tooltip panel once per
 * hover. Entering starts the count, Update advances it, and `shown_` stops it until the next
 * enter.
 */
#include "game/ui/tooltip_target_ui.h"

#include "game/core/the_game.h"
#include "game/data/craft_data.h"
#include "game/ui/item_slot.h"
#include "game/ui/tooltip_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Furrowkin {

FK_COMPONENT(TooltipTargetUI)

void TooltipTargetUI::Awake() {
  slot = gameObject().GetComponentInParent<ItemSlot>();
  rect = gameObject().GetComponent<engine::RectTransform>();
  canvas = gameObject().GetComponentInParent<engine::Canvas>();
}

void TooltipTargetUI::OnPointerEnter(const engine::PointerEvent&) {
  hover = true;
  shown_ = false;
  timer = 0.0f;
}

void TooltipTargetUI::OnPointerExit(const engine::PointerEvent&) {
  hover = false;
}

void TooltipTargetUI::OnPointerDown(const engine::PointerEvent&) {
  // Set even when nothing is open yet: a press 0.2 s into a 0.5 s delay keeps the tooltip from
  // opening at all in this hover.
  shown_ = true;
  TooltipPanel* panel = TooltipPanel::Get();
  // The panel is shared, so it is closed only while it describes this element.
  if (panel && panel->ui_target.Get() == this) panel->Hide(false);
}

void TooltipTargetUI::OnDisable() {
  hover = false;
}

void TooltipTargetUI::Update() {
  TooltipPanel* panel = TooltipPanel::Get();
  if (!hover || !panel || shown_ || TheGame::IsMobile()) return;
  timer += engine::Time::DeltaTime();
  if (timer <= delay) return;
  // An empty slot leaves `shown_` false, so the check repeats each frame and an item that lands
  // under a resting pointer shows at once.
  if (type == TooltipTargetType::Custom) {
    SetTooltip(title, desc, icon);
  } else if (ItemSlot* s = slot.Get(); s && s->GetCraftable()) {
    SetTooltip(s->GetCraftable());
  }
}

void TooltipTargetUI::SetTooltip(const std::string& atitle, const std::string& text,
                                 const std::string& aicon) {
  TooltipPanel* panel = TooltipPanel::Get();
  if (!panel) return;
  panel->Set(atitle, text, aicon);
  panel->SetSize(width, height, text_size);
  panel->ui_target = this;
  shown_ = true;
}

void TooltipTargetUI::SetTooltip(const CraftData* data) {
  if (data) SetTooltip(data->title, data->desc, data->icon);
}

engine::Canvas* TooltipTargetUI::GetCanvas() const {
  return canvas.Get();
}

engine::RectTransform* TooltipTargetUI::GetRect() const {
  return rect.Get();
}

} // namespace Furrowkin
