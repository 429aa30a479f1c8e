#include "game/ui/tooltip_panel.h"

#include "game/data/craft_data.h"
#include "game/player/player_controls_mouse.h"
#include "game/ui/the_ui.h"
#include "game/ui/tooltip_target_ui.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(TooltipPanel)

namespace {

// Prefers the position the mouse controls report and falls back to the raw input when the scene
// has none.
glm::vec2 PointerPosition() {
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  return mouse ? mouse->GetMousePosition() : engine::Input::MousePosition();
}

} // namespace

void TooltipPanel::Awake() {
  UIPanel::Awake();
  _instance = this;
  rect = gameObject().GetComponent<engine::RectTransform>();
  // Under the pointer itself: it must never take the pointer from what it
  // describes.
  if (engine::CanvasGroup* group = canvas_group.Get()) group->blocks_raycasts = false;
  // The size and font set in the scene are kept so that ResetSize can undo a SetSize. The font
  // size comes from desc alone, yet ResetSize gives it to desc2 as well.
  if (engine::RectTransform* b = box.Get()) {
    glm::vec2 size = b->Size();
    start_width = engine::mathf::RoundToInt(size.x);
    start_height = engine::mathf::RoundToInt(size.y);
  }
  if (engine::Text* d = desc.Get()) start_text_size = d->font_size;
}

void TooltipPanel::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

Selectable* TooltipPanel::GetTarget() const {
  return target.Get();
}

TooltipPanel* TooltipPanel::Get() {
  return _instance.Get();
}

void TooltipPanel::Update() {
  UpdatePanel();
  if (!IsVisible()) return;
  if (engine::RectTransform* r = rect.Get())
    r->SetWorldPosition(glm::vec3(PointerPosition(), 0.0f));

  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  // A world target goes before a UI element. With neither, including when the target was destroyed
  // while shown, the tooltip closes.
  if (Selectable* world = target.Get()) {
    // A world object's tooltip closes when the pointer leaves it or moves on.
    bool moved = mouse && mouse->IsMovingMouse(0.1f);
    if (!world->IsHovered() || moved) Hide(false);
  } else if (TooltipTargetUI* element = ui_target.Get()) {
    if (!element->IsHover()) Hide(false);
  } else {
    Hide(false);
  }
}

// ---- filling ----

void TooltipPanel::Set(const CraftData* data) {
  Set(nullptr, data);
}

void TooltipPanel::Set(Selectable* new_target, const CraftData* data) {
  // Null data leaves the current tooltip as it is.
  if (!data) return;
  Set(new_target, data->title, data->desc, data->icon);
}

void TooltipPanel::Set(const std::string& atitle, const std::string& adesc,
                       const std::string& aicon) {
  Set(nullptr, atitle, adesc, aicon);
}

void TooltipPanel::Set(Selectable* new_target, const std::string& atitle, const std::string& adesc,
                       const std::string& aicon) {
  target = new_target;
  ui_target.Reset();
  bool has_icon = !aicon.empty();
  if (engine::GameObject* g = icon_group.Get()) g->SetActive(has_icon);
  if (engine::GameObject* g = text_only_group.Get()) g->SetActive(!has_icon);
  if (engine::Text* t = title.Get()) t->SetSourceText(atitle);
  if (engine::Text* t = desc.Get()) t->SetSourceText(adesc);
  if (engine::Text* t = title2.Get()) t->SetSourceText(atitle);
  if (engine::Text* t = desc2.Get()) t->SetSourceText(adesc);
  if (engine::UIImage* i = icon.Get(); i && has_icon) i->SetSprite(aicon);
  Show(false);
  Place();
}

// The side is chosen once per Set. Update later moves the panel without choosing again, so the box
// does not flip while it follows the pointer.
void TooltipPanel::Place() {
  glm::vec2 pointer = PointerPosition();
  glm::vec2 canvas_pos = TheUI::ScreenToCanvasPos(pointer);
  TheUI* ui = TheUI::Get();
  glm::vec2 canvas_size = ui ? ui->GetCanvasSize() : glm::vec2(0.0f);
  if (engine::RectTransform* b = box.Get()) {
    b->SetPivot(PivotFor(canvas_pos, canvas_size));
    b->SetAnchoredPosition(glm::vec2(0.0f));
  }
  if (engine::RectTransform* r = rect.Get()) r->SetWorldPosition(glm::vec3(pointer, 0.0f));
}

// A pivot of 1 puts the box left of or below the pointer, 0 puts it right of or above. For a
// canvas of 1600 by 800 the limits are x = 400 and y = -200: (100, 0) gives (0, 1), so the box
// hangs to the lower right, and (500, -300) gives (1, 0), the upper left.
glm::vec2 TooltipPanel::PivotFor(glm::vec2 canvas_pos, glm::vec2 canvas_size) {
  return glm::vec2(canvas_pos.x - canvas_size.x * 0.25f >= 0.0f ? 1.0f : 0.0f,
                   canvas_pos.y + canvas_size.y * 0.25f >= 0.0f ? 1.0f : 0.0f);
}

// Both description texts change together, so the size holds whichever layout is active.
void TooltipPanel::SetSize(int width, int height, int text_size) {
  if (engine::RectTransform* b = box.Get())
    b->SetSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  if (engine::Text* d = desc.Get()) d->font_size = text_size;
  if (engine::Text* d = desc2.Get()) d->font_size = text_size;
}

void TooltipPanel::ResetSize() {
  SetSize(start_width, start_height, start_text_size);
}

void TooltipPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  target.Reset();
  ui_target.Reset();
}

} // namespace Furrowkin
