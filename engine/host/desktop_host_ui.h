#pragma once
// What the desktop stand-in host needs shown on screen: a placeholder where
// the phone would show an advertisement, a page of text (the privacy
// policy, the more-games page) and a yes/no question. The UI layer
// implements it; until one is set, the stand-in writes to the log and takes
// the confirmation answer from its settings.

#include <functional>
#include <string_view>

namespace engine {

class DesktopHostUi {
public:
  virtual ~DesktopHostUi() = default;
  // `kind` is "native", "panel" or "rewarded video"; shown for `seconds`
  // (0: until closed).
  virtual void ShowPlaceholderAd(std::string_view kind, float seconds) = 0;
  virtual void ShowTextPage(std::string_view title, std::string_view text) = 0;
  // Calls `answer` once, now or later, with the player's choice.
  virtual void AskConfirmation(std::string_view question, std::function<void(bool)> answer) = 0;
};

} // namespace engine
