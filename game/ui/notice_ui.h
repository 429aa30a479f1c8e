#pragma once
// The HUD line that shows what PlayerNotice was told: the newest notice, in a
// box that fades in, stays for `show_seconds` of engine time (a pause does not
// hold it) and fades out. The component sits on an object that stays active;
// the box below it is the panel that fades.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Text;
}

namespace Furrowkin {

class UIPanel;

class NoticeUI : public engine::Component {
public:
  // ---- settings ----
  engine::Handle<UIPanel> box;
  engine::Handle<engine::Text> text;
  float show_seconds = 4.0f;

  FK_REFLECT(NoticeUI)
  FK_FIELD(box)
  FK_FIELD(text)
  FK_FIELD(show_seconds)
  FK_REFLECT_END

  // ---- run-time state ----
  std::string shown; // the notice on screen, "" when none
  float time_left = 0.0f;

  void Update() override;
};

} // namespace Furrowkin
