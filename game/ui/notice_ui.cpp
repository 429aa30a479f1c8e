#include "game/ui/notice_ui.h"

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/text.h"
#include "game/core/player_notice.h"
#include "game/ui/ui_panel.h"

#include <vector>

namespace Furrowkin {

FK_COMPONENT(NoticeUI)

void NoticeUI::Update() {
  std::vector<std::string> notices = PlayerNotice::Take();
  if (!notices.empty()) {
    shown = notices.back();
    time_left = show_seconds;
    if (engine::Text* line = text.Get()) line->SetText(shown);
    if (UIPanel* panel = box.Get()) panel->Show();
    return;
  }
  if (shown.empty()) return;
  time_left -= engine::Time::UnscaledDeltaTime();
  if (time_left > 0.0f) return;
  shown.clear();
  if (UIPanel* panel = box.Get()) panel->Hide();
}

} // namespace Furrowkin
