#pragma once
// A question with Yes and No over the menus ("Start a new game? ..."): Yes
// runs what was asked for, No (or cancel) just closes. One per UI root.

#include "game/ui/ui_slot_panel.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Furrowkin {

class ConfirmPanel : public UISlotPanel {
public:
  engine::Handle<engine::Text> question;

  FK_REFLECT_DERIVED(ConfirmPanel, UISlotPanel)
  FK_FIELD(question)
  FK_REFLECT_END

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the question (a catalogue text); `on_yes` runs when Yes is chosen.
  void Ask(std::string_view source_text, std::function<void()> on_yes);
  void OnClickYes();
  void OnClickNo();

  static ConfirmPanel* Get();

private:
  std::function<void()> on_yes_;
  static inline engine::Handle<ConfirmPanel> instance_;
};

} // namespace Furrowkin
