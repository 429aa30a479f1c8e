#pragma once
// The full-screen black panel faded in before every scene change, day
// change, load and new game, and faded out when a scene starts; it may
// carry a line of text.

#include "game/ui/ui_panel.h"

#include <string>

namespace engine {
class Text;
}

namespace Furrowkin {

class BlackPanel : public UIPanel {
public:
  engine::Handle<engine::Text> text;

  FK_REFLECT_DERIVED(BlackPanel, UIPanel)
  FK_FIELD(text)
  FK_REFLECT_END

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the panel; while shown it takes every click (a scene or day change
  // is under way).
  void Show(bool instant = false) override;
  // Sets the text, then shows the panel.
  void ShowText(const std::string& value, bool instant = false);
  // Hides the panel and clears the text.
  void Hide(bool instant = false) override;

  static BlackPanel* Get();

private:
  void SetBlocking(bool blocking);

  static inline engine::Handle<BlackPanel> instance_;
};

} // namespace Furrowkin
