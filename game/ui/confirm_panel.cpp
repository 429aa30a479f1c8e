#include "game/ui/confirm_panel.h"

#include "engine/core/invoke.h"
#include "game/ui/ui_slot.h"

#include "game/player/player_controls.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(ConfirmPanel)

void ConfirmPanel::Awake() {
  UISlotPanel::Awake();
  instance_ = this;
}

void ConfirmPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  if (instance_.Get() == this) instance_.Reset();
}

void ConfirmPanel::Update() {
  UpdateSlotPanel();
  if (!IsVisible()) return;
  for (PlayerControls* controls : PlayerControls::GetAll())
    if (controls->IsPressMenuCancel()) OnClickNo();
}

void ConfirmPanel::Ask(std::string_view source_text, std::function<void()> on_yes) {
  on_yes_ = std::move(on_yes);
  if (engine::Text* t = question.Get()) t->SetSourceText(std::string(source_text));
  Show(false);
}

void ConfirmPanel::OnClickYes() {
  if (!IsVisible()) return;
  std::function<void()> yes = std::move(on_yes_);
  on_yes_ = nullptr;
  Hide(false);
  if (yes) yes();
}

void ConfirmPanel::OnClickNo() {
  on_yes_ = nullptr;
  Hide(false);
}

ConfirmPanel* ConfirmPanel::Get() {
  return instance_.Get();
}

FK_METHOD(ConfirmPanel, OnClickYes)
FK_METHOD(ConfirmPanel, OnClickNo)

} // namespace Furrowkin
