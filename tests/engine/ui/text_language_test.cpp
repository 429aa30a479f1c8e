#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/i18n/language.h"
#include "engine/i18n/mo_catalogue.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace {

class TextLanguageTest : public ui_test::UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
    engine::Language::ResetForTesting();
  }
  void TearDown() override {
    engine::Language::ResetForTesting();
    UITest::TearDown();
  }

  engine::Text* MakeText(glm::vec2 size, int font_size = 20) {
    engine::Canvas* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size)
                     ->gameObject()
                     .AddComponent<engine::Text>();
    text->font_size = font_size;
    return text;
  }

  static std::string Drawn(engine::Text& text) {
    std::string out;
    for (const auto& line : text.Layout().lines()) out += line.text;
    return out;
  }
};

TEST_F(TextLanguageTest, AnOpenTextFollowsASwitchOfLanguage) {
  engine::Text* label = MakeText({300, 40});
  label->text = "Paused";
  engine::Text* composed = MakeText({300, 40});
  composed->SetText("Paused 3");
  Frame();
  EXPECT_EQ(Drawn(*label), "Paused");

  engine::MoCatalogue zh;
  zh.Add("Paused", "已暂停");
  zh.Add("Paused 3", "不该用到");
  engine::Language::UseForTesting("zh_CN", std::move(zh));
  Frame();
  EXPECT_EQ(label->text, "Paused") << "the source stays";
  EXPECT_EQ(label->Shown(), "已暂停");
  EXPECT_EQ(Drawn(*label), "已暂停") << "laid out again without being touched";
  EXPECT_EQ(Drawn(*composed), "Paused 3") << "SetText shows its text as given";

  composed->SetSourceText("Paused");
  Frame();
  EXPECT_EQ(Drawn(*composed), "已暂停");

  // A text with places is filled in the new language when it changes.
  engine::Text* day = MakeText({300, 40});
  day->SetSourceText("Day {0}", {"3"});
  EXPECT_EQ(day->text, "Day 3") << "no such text yet: shown as written";
  engine::MoCatalogue zh2;
  zh2.Add("Day {0}", "天数 {0}");
  engine::Language::UseForTesting("zh_CN", std::move(zh2));
  Frame();
  EXPECT_EQ(Drawn(*day), "天数 3");
  EXPECT_EQ(day->text, "天数 3") << "text holds what is shown";
}

TEST_F(TextLanguageTest, ALongLabelShrinksToItsBoxInsteadOfLosingWords) {
  const char* kLong = "Customer service: support.furrowkin@furrowkin.example";
  engine::Text* fitted = MakeText({460, 40});
  fitted->text = kLong;
  engine::Text* clipped = MakeText({460, 40});
  clipped->text = kLong;
  clipped->best_fit = false;
  Frame();

  EXPECT_FALSE(clipped->Layout().Fits());
  EXPECT_NE(Drawn(*clipped), kLong) << "without best fit the address is lost";

  const engine::TextLayout& layout = fitted->Layout();
  EXPECT_TRUE(layout.Fits());
  EXPECT_LT(layout.pixel_size(), 20);
  EXPECT_GE(layout.pixel_size(), 10) << "no smaller than half the font size";
  EXPECT_EQ(Drawn(*fitted), kLong) << "every word shows";

  // A text that fits keeps its size; one that cannot fit even at the
  // minimum is drawn at the minimum.
  engine::Text* short_one = MakeText({460, 40});
  short_one->text = "Forest";
  engine::Text* hopeless = MakeText({40, 20});
  hopeless->text = "Supercalifragilistic";
  hopeless->min_font_size = 12;
  Frame();
  EXPECT_EQ(short_one->Layout().pixel_size(), 20);
  EXPECT_EQ(hopeless->Layout().pixel_size(), 12);
}

} // namespace
