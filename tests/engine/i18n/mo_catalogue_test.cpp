#include "engine/i18n/mo_catalogue.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A .mo file as msgfmt lays it out: header, two tables, then the strings.
std::string MoBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                    bool big_endian = false) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      int shift = big_endian ? (3 - i) * 8 : i * 8;
      out += static_cast<char>((v >> shift) & 0xFF);
    }
  };
  uint32_t n = static_cast<uint32_t>(entries.size());
  uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
  u32(0x950412de);
  u32(0);
  u32(n);
  u32(originals);
  u32(translations);
  u32(0);
  u32(strings);
  std::string blob;
  std::vector<std::pair<uint32_t, uint32_t>> ids, strs;
  for (const auto& [id, str] : entries) {
    ids.push_back({static_cast<uint32_t>(id.size()), strings + static_cast<uint32_t>(blob.size())});
    blob += id + '\0';
  }
  for (const auto& [id, str] : entries) {
    strs.push_back(
        {static_cast<uint32_t>(str.size()), strings + static_cast<uint32_t>(blob.size())});
    blob += str + '\0';
  }
  for (auto [len, at] : ids) u32(len), u32(at);
  for (auto [len, at] : strs) u32(len), u32(at);
  return out + blob;
}

TEST(MoCatalogue, ReadsEntriesInEitherByteOrder) {
  std::vector<std::pair<std::string, std::string>> entries = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"Paused", "已暂停"},
      {std::string("{0} seed\0{0} seeds", 17), std::string("{0}颗种子")},
      {"Untranslated", ""},
  };
  for (bool big : {false, true}) {
    std::string error;
    auto catalogue = engine::MoCatalogue::Parse(MoBytes(entries, big), &error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_NE(catalogue->Find("Paused"), nullptr);
    EXPECT_EQ(*catalogue->Find("Paused"), "已暂停");
    ASSERT_NE(catalogue->Find("{0} seed"), nullptr) << "a plural entry keeps its first form";
    EXPECT_EQ(*catalogue->Find("{0} seed"), "{0}颗种子");
    EXPECT_EQ(catalogue->Find("Untranslated"), nullptr);
    EXPECT_EQ(catalogue->Find(""), nullptr) << "the header is no text";
    EXPECT_EQ(catalogue->size(), 2u);
  }
}

TEST(MoCatalogue, BrokenFilesAreRefusedWithAReason) {
  std::string good = MoBytes({{"Paused", "已暂停"}});
  std::string count_too_big = good;
  count_too_big[8] = '\x7f';
  std::string string_past_end = good;
  string_past_end[28 + 4] = '\x7f'; // the first source's offset
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"not a catalogue", "hello, world, this is text", "magic"},
      {"header cut", good.substr(0, 10), "cut short"},
      {"a count past the end", count_too_big, "past the end"},
      {"a string past the end", string_past_end, "past the end"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::MoCatalogue::Parse(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(engine::MoCatalogue::Read("/nonexistent/furrowkin.mo", &error));
  EXPECT_NE(error.find("/nonexistent/furrowkin.mo"), std::string::npos) << error;
}

} // namespace
