/*
 * Drives the fade from one flag: Show and Hide set `visible`, and each update moves the opacity
 * toward it and ends a fade out with AfterHide. The fade needs updates to advance, so Show
 * activates the object first.
 */
#include "game/ui/ui_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace Furrowkin {

FK_COMPONENT(UIPanel)

void UIPanel::Awake() {
  engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
  // Must be set before SetAlpha, which does nothing while the handle is empty.
  canvas_group = group;
  // A Show that activated the object is what woke it: keep that show.
  if (!visible) SetAlpha(0.0f);
}

void UIPanel::Start() {}

void UIPanel::Update() {
  UpdatePanel();
}

void UIPanel::UpdatePanel() {
  float speed = visible ? display_speed : -display_speed;
  // At speed 4 a frame of 0.02 s moves the opacity by 0.08, so a full fade takes about 0.25 s.
  float alpha = std::clamp(GetAlpha() + speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
  SetAlpha(alpha);
  if (alpha < 0.01f && !visible) AfterHide();
}

void UIPanel::Toggle(bool instant) {
  if (visible)
    Hide(instant);
  else
    Show(instant);
}

void UIPanel::Show(bool instant) {
  visible = true; // set first: activating the object wakes it
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  if (instant || display_speed < kInstantSpeed) SetAlpha(1.0f);
  onShow.Invoke();
}

void UIPanel::Hide(bool instant) {
  visible = false;
  // Even an instant hide leaves the object active until the next update calls AfterHide; onHide
  // fires now, before any fade.
  if (instant || display_speed < kInstantSpeed) SetAlpha(0.0f);
  onHide.Invoke();
}

void UIPanel::AfterHide() {
  gameObject().SetActive(false);
}

void UIPanel::SetVisible(bool visi) {
  if (visi && !visible)
    Show(false);
  else if (!visi && visible)
    Hide(false);
}

bool UIPanel::IsFullyVisible() const {
  return visible && GetAlpha() > 0.99f;
}

bool UIPanel::IsFullyHidden() const {
  return !visible && !gameObject().ActiveSelf();
}

float UIPanel::GetAlpha() const {
  engine::CanvasGroup* group = canvas_group.Get();
  return group ? group->alpha : 0.0f;
}

void UIPanel::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvas_group.Get()) group->alpha = alpha;
}

} // namespace Furrowkin
