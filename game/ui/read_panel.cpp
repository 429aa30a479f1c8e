#include "game/ui/read_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_controls.h"
#include "game/stations/read_object.h"

namespace Furrowkin {

FK_COMPONENT(ReadPanel)

void ReadPanel::Awake() {
  UIPanel::Awake();
  panel_list[panel_id] = this; // a later panel with the same id replaces the earlier
}

void ReadPanel::OnDestroy() {
  auto it = panel_list.find(panel_id);
  if (it != panel_list.end() && it->second == this) panel_list.erase(it);
}

void ReadPanel::Start() {
  UIPanel::Start();
  ReadObject::onRead.AddListener(this, [this](int id, const std::string& t, const std::string& d) {
    if (id == panel_id && Get(id) == this) ShowPanel(t, d);
  });
  ReadObject::onReadImage.AddListener(
      this, [this](int id, const std::string& t, const std::string& picture) {
        if (id == panel_id && Get(id) == this) ShowPanelImage(t, picture);
      });
}

void ReadPanel::Update() {
  UpdatePanel();
  PlayerControls* controls = PlayerControls::GetFirst();
  // Not on the press that opened it: only once the page is fully shown.
  if (IsFullyVisible() && controls &&
      (controls->IsPressUICancel() || controls->IsPressMenuCancel() ||
       controls->IsPressUISelect() || controls->IsPressMenuAccept()))
    ClickOK();
}

void ReadPanel::ShowPanel(const std::string& stitle, const std::string& sdesc) {
  if (engine::Text* t = title.Get()) t->SetSourceText(stitle);
  if (engine::Text* d = desc.Get()) d->SetSourceText(sdesc);
  if (engine::UIImage* i = image.Get()) i->SetEnabled(false);
  Show(false);
}

void ReadPanel::ShowPanelImage(const std::string& stitle, const std::string& sprite) {
  if (engine::Text* t = title.Get()) t->SetSourceText(stitle);
  if (engine::Text* d = desc.Get()) d->SetText("");
  if (engine::UIImage* i = image.Get()) {
    i->SetSprite(sprite);
    i->SetEnabled(true);
  }
  Show(false);
}

void ReadPanel::ClickOK() {
  Hide(false);
}

ReadPanel* ReadPanel::Get(int id) {
  auto it = panel_list.find(id);
  return it == panel_list.end() ? nullptr : it->second;
}

bool ReadPanel::IsAnyVisible() {
  for (const auto& [id, panel] : panel_list)
    if (panel->IsVisible()) return true;
  return false;
}

FK_METHOD(ReadPanel, ClickOK)

} // namespace Furrowkin
