#include "engine/i18n/collation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Collation, TitlesSortTheWayTheirReadersExpect) {
  struct Case {
    const char* language;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      // Letters first; case and accents only break ties.
      {"en", {"apple", "Axe", "Banana", "bread", "Égg", "fried egg", "Zucchini"}},
      // Pinyin: cao, hu, ping, tian, xiang.
      {"zh_CN", {"草莓", "胡萝卜", "苹果", "甜菜", "香蕉"}},
      // Chinese ordering puts Han titles before Latin ones.
      {"zh_CN", {"草莓", "苹果", "Axe", "Banana"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shuffled(c.sorted.rbegin(), c.sorted.rend());
    std::rotate(shuffled.begin(), shuffled.begin() + 1, shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(), [&](const std::string& a, const std::string& b) {
      return engine::CompareTitles(a, b, c.language) < 0;
    });
    EXPECT_EQ(shuffled, c.sorted) << c.language;
  }
  EXPECT_EQ(engine::CompareTitles("Hoe", "Hoe", "en"), 0);
}

} // namespace
