/*
 * Takes one panel through a timed placeholder, a queue of yes/no questions and a text page. The
 * panel belongs to the fixture while its screens live in the engine world, so it survives a world
 * reset and has to build them again.
 */
#include "ui_game_fixture.h"

#include "game/ui/desktop_host_panel.h"

namespace fk_test {
namespace {

using Furrowkin::DesktopHostPanel;
using Furrowkin::DesktopHostView;

class DesktopHostPanelTest : public UIGameTest {
protected:
  // Searches all levels below the layer and gives null when no child has that name.
  static engine::Button* FindButton(engine::GameObject* layer, const std::string& name) {
    engine::Transform* t = layer->transform().FindDeep(name);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  DesktopHostPanel panel_;
};

TEST_F(DesktopHostPanelTest, APlaceholderShowsForItsSecondsAndQuestionsAreAnsweredInTurn) {
  panel_.ShowPlaceholderAd("rewarded video", 2.0f);
  DesktopHostView& view = panel_.View();
  EXPECT_TRUE(view.ad_layer->ActiveSelf());
  EXPECT_EQ(view.ad_text->text, "广告 (rewarded video)");
  // 1.9 s and then 2.1 s in total, on either side of the 2 s asked for.
  Seconds(1.9f);
  EXPECT_TRUE(view.ad_layer->ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(view.ad_layer->ActiveSelf());

  std::vector<std::string> answers;
  panel_.AskConfirmation("Erase everything?",
                         [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
  // Asked while the first question is open, so it waits, and its text appears once the first is
  // answered.
  panel_.AskConfirmation("Really?", [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
  Frame();
  EXPECT_EQ(view.confirm_text->text, "Erase everything?");
  Tap(FindButton(view.confirm_layer.Get(), "Yes"));
  EXPECT_EQ(view.confirm_text->text, "Really?");
  EXPECT_TRUE(view.confirm_layer->ActiveSelf());
  Tap(FindButton(view.confirm_layer.Get(), "No"));
  EXPECT_FALSE(view.confirm_layer->ActiveSelf());
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));

  // A question still open when the screens go is answered "no", once.
  panel_.AskConfirmation("Leave?", [&](bool yes) { answers.push_back(yes ? "yes" : "no"); });
  engine::World::Get().Reset();
  // The reset itself delivers the "no"; exactly three entries show that it came once.
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no", "no"}));
  panel_.ShowTextPage("Privacy", "Nothing leaves this computer.");
  // Calls View() afresh because the screens behind the earlier reference went with the reset.
  EXPECT_EQ(panel_.View().page_title->text, "Privacy") << "built again after the reset";
}

} // namespace
} // namespace fk_test
