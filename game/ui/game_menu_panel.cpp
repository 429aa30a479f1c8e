#include "game/ui/game_menu_panel.h"

#include "engine/core/invoke.h"
#include "game/ui/ui_slot.h"

#include "game/core/player_data.h"
#include "game/core/scene_nav.h"
#include "game/core/the_game.h"
#include "game/ui/black_panel.h"
#include "game/ui/confirm_panel.h"
#include "game/ui/the_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"

namespace Furrowkin {

FK_COMPONENT(GameMenuPanel)

void GameMenuPanel::Awake() {
  UISlotPanel::Awake();
  if (engine::Text* t = message.Get()) t->SetText("");
}

void GameMenuPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
}

void GameMenuPanel::OnClickLoad() {
  if (IsBusy()) return;
  if (PlayerData::HasLastSave())
    StartLoad();
  else
    StartNewGame();
}

void GameMenuPanel::OnClickNew() {
  if (IsBusy()) return;
  ConfirmPanel* confirm = ConfirmPanel::Get();
  if (!PlayerData::HasLastSave() || !confirm) {
    StartNewGame();
    return;
  }
  engine::Handle<GameMenuPanel> self(this);
  confirm->Ask(engine::TrMark("Start a new game? The last save will be overwritten."), [self] {
    if (GameMenuPanel* panel = self.Get()) panel->StartNewGame();
  });
}

void GameMenuPanel::StartLoad() {
  Begin(Kind::Load);
}

void GameMenuPanel::StartNewGame() {
  Begin(Kind::New);
}

bool GameMenuPanel::IsBusy() {
  return running_.Get() != nullptr;
}

void GameMenuPanel::Begin(Kind kind) {
  if (IsBusy()) return; // the first click's routine is running
  if (engine::Text* t = message.Get()) t->SetText("");
  // On the UI root, which stays on while menus come and go; a menu alone
  // (no root) runs it itself.
  engine::Component* host = TheUI::Get();
  if (!host || !host->gameObject().ActiveInHierarchy()) host = this;
  running_ = this;
  if (host->StartRoutine(Run(engine::Handle<GameMenuPanel>(this), kind)) == 0) running_.Reset();
}

engine::Routine GameMenuPanel::Run(engine::Handle<GameMenuPanel> panel, Kind kind) {
  BlackPanel* black = BlackPanel::Get();
  const bool black_was_visible = black && black->IsVisible();
  if (black) black->Show(false);
  co_await engine::Wait(kFadeWait); // engine time: the pause does not hold it

  bool ok = false;
  if (kind == Kind::Load)
    ok = TheGame::Load(PlayerData::GetLastSave());
  else
    ok = TheGame::NewGame(PlayerData::GetLastSave(), SceneNav::GetCurrentScene());
  if (ok) {
    // The scene changes and this routine goes with it. A save whose scene
    // is gone keeps the player where they are: then the screen comes back.
    co_await engine::Wait(kFadeWait);
    if (BlackPanel* still = BlackPanel::Get(); still && !black_was_visible) still->Hide(false);
    running_.Reset();
    co_return;
  }

  // Nothing changed: the record is the one the player had.
  if (BlackPanel* still = BlackPanel::Get(); still && !black_was_visible) still->Hide(false);
  running_.Reset();
  GameMenuPanel* menu = panel.Get();
  if (!menu) co_return;
  if (kind == Kind::Load)
    menu->ShowMessage(engine::TrMark("The save could not be loaded."));
  else
    menu->ShowMessage(engine::TrMark("A new game could not be started."));
}

void GameMenuPanel::ShowMessage(std::string_view source_text) {
  if (engine::Text* t = message.Get()) t->SetSourceText(std::string(source_text));
}

FK_METHOD(GameMenuPanel, OnClickLoad)
FK_METHOD(GameMenuPanel, OnClickNew)

} // namespace Furrowkin
