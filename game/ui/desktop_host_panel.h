#pragma once
// The desktop stand-in host's screens: where a phone would show an
// advertisement, a grey placeholder with its kind for a few seconds; a page
// of text (the privacy policy, the more-games page) with a close button;
// and a yes/no question. The screens live on their own canvas above every
// other one and survive scene loads; they are built the first time they
// are needed (again after a world reset).
//
//   static Furrowkin::DesktopHostPanel panel;
//   desktop_host.SetUi(&panel);

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/host/desktop_host_ui.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Furrowkin {

// The objects of the screens and the answers still owed; one per world.
class DesktopHostView : public engine::Component {
public:
  FK_REFLECT(DesktopHostView)
  FK_REFLECT_END

  engine::Handle<engine::GameObject> ad_layer;
  engine::Handle<engine::Text> ad_text;
  engine::Handle<engine::GameObject> page_layer;
  engine::Handle<engine::Text> page_title;
  engine::Handle<engine::Text> page_text;
  engine::Handle<engine::GameObject> confirm_layer;
  engine::Handle<engine::Text> confirm_text;

  float ad_timer = 0.0f; // seconds the placeholder still shows; 0 until closed
  bool ad_timed = false;
  // Questions waiting for the player, oldest first; the first one shows.
  struct Question {
    std::string text;
    std::function<void(bool)> answer;
  };
  std::vector<Question> questions;

  void Update() override;
  // A question left open when the screens go is answered "no".
  void OnDestroy() override;

  void CloseAd();
  void ClosePage();
  void Answer(bool yes);
  void ShowNextQuestion();
};

class DesktopHostPanel final : public engine::DesktopHostUi {
public:
  // Above every canvas of the game and the publisher screens.
  static constexpr int kCanvasSortOrder = 1000;

  void ShowPlaceholderAd(std::string_view kind, float seconds) override;
  void ShowTextPage(std::string_view title, std::string_view text) override;
  void AskConfirmation(std::string_view question, std::function<void(bool)> answer) override;

  // The screens, built when missing.
  DesktopHostView& View();

private:
  engine::Handle<DesktopHostView> view_;
};

} // namespace Furrowkin
