#include "engine/core/log.h"
#include "engine/i18n/language.h"
#include "engine/i18n/mo_catalogue.h"
#include "engine/i18n/tr.h"
#include "i18n_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Language;
using engine::Tr;

// The shipped catalogues, compiled by the build: a few texts of the
// publisher's screens, the HUD and the content in both languages.
TEST_F(I18nTest, ShippedCataloguesSpeakBothLanguages) {
  struct Case {
    const char* source;
    const char* en;
    const char* zh_CN;
  };
  const Case cases[] = {
      {"开始游戏", "Start game", "开始游戏"},
      {"客服邮箱：{0}", "Customer service: {0}", "客服邮箱：{0}"},
      {"Paused", "Paused", "已暂停"},
      {"Farmer's almanac", "Farmer's almanac", "农家历书"},
  };
  for (const char* code : {"en", "zh_CN"}) {
    ASSERT_TRUE(Language::Set(code)) << code << " catalogue in " << engine::LocaleFolder();
    EXPECT_EQ(Language::Current(), code);
    for (const Case& c : cases)
      EXPECT_EQ(Tr(c.source), std::string(code) == "en" ? c.en : c.zh_CN)
          << code << ": " << c.source;
  }
  EXPECT_EQ(engine::Prefs::GetString(Language::kPrefsKey), "zh_CN") << "the choice is kept";
}

TEST_F(I18nTest, MissingTextShowsAsWrittenAndIsLoggedOnce) {
  engine::MoCatalogue catalogue;
  catalogue.Add("Paused", "已暂停");
  Language::UseForTesting("zh_CN", std::move(catalogue));
  engine::LogCapture log;
  EXPECT_EQ(Tr("Paused"), "已暂停");
  EXPECT_EQ(Tr("Turnip"), "Turnip");
  EXPECT_EQ(Tr("Turnip"), "Turnip");
  EXPECT_EQ(log.Count("\"Turnip\""), 1u);
  // Texts without a letter are the same in every language and never looked up.
  EXPECT_EQ(Tr("6:00"), "6:00");
  EXPECT_EQ(Tr(""), "");
  EXPECT_FALSE(log.Contains("\"6:00\""));
}

TEST_F(I18nTest, BeforeALanguageIsChosenTextsShowAsWritten) {
  engine::LogCapture log;
  EXPECT_EQ(Language::Current(), "");
  EXPECT_EQ(Tr("天数 {0}", {"3"}), "天数 3");
  EXPECT_EQ(engine::FormatNumber(12500), "12500");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(I18nTest, ArgumentsGoWhereTheTranslationPutsThem) {
  engine::MoCatalogue catalogue;
  catalogue.Add("{0} of {1}", "{1}中的{0}");
  Language::UseForTesting("zh_CN", std::move(catalogue));
  EXPECT_EQ(Tr("{0} of {1}", {"a", "b"}), "b中的a");
  EXPECT_EQ(Tr("{0} of {1}", {"a"}), "{1}中的a") << "a missing argument stays visible";
}

TEST_F(I18nTest, SwitchingFiresChangedAndAnUnknownLanguageChangesNothing) {
  int fired = 0;
  uint64_t id = Language::Changed().AddListener([&] { ++fired; });
  ASSERT_TRUE(Language::Set("en"));
  EXPECT_EQ(fired, 1);
  engine::LogCapture log;
  EXPECT_FALSE(Language::Set("xx_YY"));
  EXPECT_EQ(Language::Current(), "en");
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(log.Contains("xx_YY"));
  EXPECT_FALSE(Language::Set("../../etc"));
  EXPECT_FALSE(Language::Set(""));
  EXPECT_EQ(Language::Current(), "en");
  Language::Changed().RemoveListener(id);
}

TEST_F(I18nTest, TheKeptLanguageWinsAtStart) {
  engine::Prefs::SetString(Language::kPrefsKey, "zh_CN");
  Language::ChooseAtStart();
  EXPECT_EQ(Language::Current(), "zh_CN");
  // A kept language whose catalogue is gone falls back to the system's or English.
  engine::Prefs::SetString(Language::kPrefsKey, "xx_YY");
  Language::ChooseAtStart();
  EXPECT_NE(Language::Current(), "xx_YY");
  EXPECT_FALSE(Language::Current().empty());
  EXPECT_EQ(engine::Prefs::GetString(Language::kPrefsKey), Language::Current());
}

TEST_F(I18nTest, SystemLocalesMatchTheCatalogues) {
  const std::vector<std::string> have = {"en", "zh_CN"};
  struct Case {
    std::vector<std::string> preferred;
    const char* chosen;
  };
  const Case cases[] = {
      {{"zh_CN"}, "zh_CN"},    {{"zh-Hans-CN"}, "zh_CN"},
      {{"zh_TW"}, "zh_CN"},    {{"en_US"}, "en"},
      {{"en_GB.UTF-8"}, "en"}, {{"fr_FR", "zh_CN", "en"}, "zh_CN"},
      {{"fr", "de"}, ""},      {{}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Language::Match(c.preferred, have), c.chosen)
        << (c.preferred.empty() ? "(none)" : c.preferred.front());
  EXPECT_EQ(Language::Available(), have);
}

TEST_F(I18nTest, NumbersAreWrittenTheLanguagesWay) {
  ASSERT_TRUE(Language::Set("en"));
  EXPECT_EQ(engine::FormatNumber(12500), "12,500");
  EXPECT_EQ(engine::FormatNumber(-7), "-7");
  ASSERT_TRUE(Language::Set("zh_CN"));
  EXPECT_EQ(engine::FormatNumber(999), "999");
  EXPECT_EQ(engine::FormatNumber(12500), "12,500");
}

} // namespace
