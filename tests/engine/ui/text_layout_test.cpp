#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_mesh.h"
#include "ui_fixture.h"

#include <algorithm>

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutSettings;

// Measuring and laying out must share this size; otherwise the wrap widths computed from Width()
// would no longer match the breaks they are meant to cause.
constexpr int kSize = 20;

// Sets no wrap width, so the result is the natural width of the text, which the tests use with a
// little slack as a wrap width.
float Width(std::string_view text) {
  TextLayoutSettings s;
  s.pixel_size = kSize;
  return TextLayout::Build(text, Font::Get(""), s).Size().x;
}

// The lines of `text` wrapped at `width`, trailing spaces trimmed.
std::vector<std::string> Lines(std::string_view text, float width) {
  TextLayoutSettings s;
  s.pixel_size = kSize;
  s.wrap_width = width;
  std::vector<std::string> out;
  TextLayout layout = TextLayout::Build(text, Font::Get(""), s);
  for (const auto& line : layout.lines()) {
    // Trimmed on a copy, so the expected lines hold whether or not the layout keeps the spaces at
    // a break.
    std::string t = line.text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    out.push_back(t);
  }
  return out;
}

using Lines_ = std::vector<std::string>;

TEST(TextLayoutTest, FontsAreFoundAndChineseFallsBackToItsFace) {
  const Font& font = Font::Get("");
  ASSERT_NE(font.Primary(), nullptr) << "DejaVu Sans is installed with fonts-dejavu-core";
  Font::Glyph latin = font.Resolve('A');
  Font::Glyph chinese = font.Resolve(U'天');
  ASSERT_NE(chinese.face, nullptr) << "WenQuanYi Micro Hei is installed with fonts-wqy-microhei";
  // Glyph index 0 is the missing-glyph shape in TrueType fonts, so a nonzero index shows that the
  // face really has the character.
  EXPECT_NE(chinese.glyph, 0);
  EXPECT_NE(latin.face, chinese.face) << "the Chinese glyph comes from the fallback face";
  // Compares addresses: the fallback must be the very same Font object, not an equal one.
  EXPECT_EQ(&Font::Get("NoSuchFont"), &font) << "an unknown name falls back to the default";
}

TEST(TextLayoutTest, LatinBreaksAtSpacesAndLongWordsBetweenLetters) {
  float two_words = Width("hello world");
  // The widest of the three words, so at word + 1 each of them fits on a line but no two do.
  float word = std::max({Width("hello"), Width("world"), Width("again")});
  // The slack on a measured width keeps rounding from breaking a text that just fits.
  // Width("abcd") + 0.5 holds four letters but not a fifth, so "abcdefgh" splits in the middle.
  struct Case {
    const char* text;
    float width;
    Lines_ lines;
  } cases[] = {
      {"hello world again", two_words + 1, {"hello world", "again"}},
      {"hello world again", word + 1, {"hello", "world", "again"}},
      {"hello   world", word + 1, {"hello", "world"}}, // spaces hang at the break
      {"one\ntwo", 1000, {"one", "two"}},
      {"state-of-the-art", Width("state-of-") + 1, {"state-of-", "the-art"}},
      {"abcdefgh", Width("abcd") + 0.5f, {"abcd", "efgh"}}, // no break: between letters
      {"hello world", 0, {"hello world"}},                  // no wrap width: one line
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayoutTest, ChineseBreaksBetweenCharactersButNotBeforeClosingMarks) {
  // Room for two full-width characters. In "你好，世界" the comma would come third and has to wrap, but
  // it may not start a line, so it takes "好" down with it and leaves "你" alone.
  float two = Width("你好");
  struct Case {
    const char* text;
    float width;
    Lines_ lines;
  } cases[] = {
      {"你好世界", two + 1, {"你好", "世界"}},
      {"你好，世界", two + 1, {"你", "好，", "世界"}},   // "，" never starts a line
      {"（你好）", Width("（你") + 1, {"（你", "好）"}}, // "（" never ends one
      {"天数 12", Width("天数") + 1, {"天数", "12"}},
      {"金币123", Width("金币") + 1, {"金币", "123"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayoutTest, LinesAlignInTheirBox) {
  TextLayoutSettings s;
  s.pixel_size = kSize;
  s.box = {200, 100};
  float w = Width("ok");
  for (auto [anchor, x] :
       {std::pair{TextAnchor::UpperLeft, 0.0f}, std::pair{TextAnchor::MiddleCenter, (200 - w) / 2},
        std::pair{TextAnchor::LowerRight, 200 - w}}) {
    s.alignment = anchor;
    TextLayout layout = TextLayout::Build("ok", Font::Get(""), s);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    // The first glyph's x stands for the left edge of the line. If "ok" were 22 wide, the three
    // anchors would give 0, 89 and 178 in the 200-wide box.
    EXPECT_NEAR(layout.glyphs()[0].x, x, 1.0f) << int(anchor);
  }
  s.alignment = TextAnchor::UpperLeft;
  TextLayout upper = TextLayout::Build("ok", Font::Get(""), s);
  s.alignment = TextAnchor::LowerLeft;
  TextLayout lower = TextLayout::Build("ok", Font::Get(""), s);
  // Baselines grow downwards, so moving from the top to the bottom adds the free height: with a
  // text 24 high, 100 - 24 = 76.
  EXPECT_NEAR(lower.lines()[0].baseline - upper.lines()[0].baseline, 100 - upper.Size().y, 1.0f);
}

TEST(TextLayoutTest, MalformedUtf8ReadsAsReplacementCharacters) {
  TextLayoutSettings s;
  TextLayout layout = TextLayout::Build("a\xff"
                                        "b\xe5\xa4",
                                        Font::Get(""), s);
  ASSERT_EQ(layout.lines().size(), 1u);
  EXPECT_EQ(layout.lines()[0].text, "a\uFFFDb\uFFFD\uFFFD");
}

class TextTest : public ui_test::UITest {};

TEST_F(TextTest, ATextDrawsItsGlyphsFromTheAtlasAndTruncatesLines) {
  engine::Canvas* canvas = MakeCanvas();
  engine::RectTransform* rect =
      MakeRect(canvas, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 30});
  auto* text = rect->gameObject().AddComponent<engine::Text>();
  text->font_size = kSize;
  text->best_fit = false;
  text->text = "天数 7\nsecond line";
  Frame();
  const engine::UIDrawList& list = engine::UISystem::Get()->draw_list();
  // "天数7": three glyphs; the second line does not fit in 30 units.
  ASSERT_EQ(list.QuadCount(), 3u);
  EXPECT_EQ(list.batches()[0].texture, engine::GlyphAtlas::Get().texture());
  EXPECT_GT(engine::GlyphAtlas::Get().texture()->version(), 1u) << "new glyphs were committed";

  text->vertical_overflow = engine::VerticalWrapMode::Overflow;
  Frame();
  EXPECT_EQ(engine::UISystem::Get()->draw_list().QuadCount(), 3u + 10u);

  glm::vec2 preferred = text->PreferredSize();
  EXPECT_NEAR(preferred.x, Width("second line"), 1.0f);
}

TEST_F(TextTest, TextIsRasterizedAtItsSizeOnScreen) {
  engine::Screen::SetSize(1600, 1200); // twice the layout's 800x600
  engine::Canvas* canvas = MakeCanvas();
  auto* text = MakeRect(canvas, "t", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100})
                   ->gameObject()
                   .AddComponent<engine::Text>();
  text->font_size = kSize;
  text->text = "Hi";
  Frame();
  // Font size 20 on a canvas scaled by 1600 / 800 = 2 gives 40 pixels.
  EXPECT_EQ(text->Layout(canvas->ScaleFactor()).pixel_size(), 2 * kSize);
}

TEST_F(TextTest, ImmediateLabelsDrawOnTopOfEveryCanvasForOneFrame) {
  engine::Canvas* canvas = MakeCanvas();
  MakeImage(canvas, "panel", {0, 0}, {100, 100});
  engine::GameObject* owner = engine::GameObject::Create("frame rate");
  // The listener belongs to `owner`, so destroying that object is enough to stop the label.
  engine::ImmediateGui::onGui.AddListener(owner, [] {
    engine::TextStyle style;
    style.font_size = 12;
    engine::ImmediateGui::Label(engine::UIRect{0, 588, 800, 12}, "16.7 ms (60 fps)", style);
  });
  Frame();
  const engine::UIDrawList& list = engine::UISystem::Get()->draw_list();
  // Without its spaces, "16.7 ms (60 fps)" has 4 + 2 + 3 + 4 = 13 characters.
  ASSERT_EQ(list.QuadCount(), 1u + 13u) << "the panel, then a glyph per character but spaces";
  EXPECT_EQ(list.BatchOfQuad(0).texture, nullptr);
  EXPECT_EQ(list.batches().back().texture, engine::GlyphAtlas::Get().texture());
  // Quad 0 is the panel, so quad 1 is the first glyph. The label's rectangle runs from y = 588 to
  // 600 with y pointing up.
  EXPECT_GT(list.Quad(1)[1].position.y, 580.0f) << "at the top of the screen";

  engine::GameObject::Destroy(owner);
  Frame();
  EXPECT_EQ(engine::UISystem::Get()->draw_list().QuadCount(), 1u);
}

} // namespace
