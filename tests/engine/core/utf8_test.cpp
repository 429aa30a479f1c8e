#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace {

std::string Encode(std::u32string_view code_points) {
  std::string out;
  for (char32_t c : code_points) engine::AppendUtf8(out, c);
  return out;
}

TEST(Utf8, IllFormedBytesReadAsOneReplacementEach) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string code_points;
    bool valid;
  };
  const Case cases[] = {
      {"empty", "", U"", true},
      {"ascii", "abc", U"abc", true},
      {"two, three and four bytes", "\xc3\xa9\xe5\xa4\xa9\xf0\x9f\x90\x93",
       U"\u00e9\u5929\U0001F413", true},
      {"highest code point", "\xf4\x8f\xbf\xbf", U"\U0010FFFF", true},
      {"byte that starts nothing",
       "a\xff"
       "b",
       U"a\uFFFDb", false},
      {"stray continuation", "\x80z", U"\uFFFDz", false},
      {"cut short at the end", "\xe5\xa4", U"\uFFFD\uFFFD", false},
      {"cut short by a letter", "\xe5\xa4z", U"\uFFFD\uFFFDz", false},
      {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD", false},
      {"overlong space is no blank", "\xe0\x80\xa0", U"\uFFFD\uFFFD\uFFFD", false},
      {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD", false},
      {"past U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"five-byte form", "\xf8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DecodeUtf8(c.text), c.code_points) << c.what;
    EXPECT_EQ(engine::IsValidUtf8(c.text), c.valid) << c.what;
    // Repair keeps the well-formed bytes as they are and changes nothing in
    // valid text.
    EXPECT_EQ(engine::RepairUtf8(c.text), Encode(c.code_points)) << c.what;
    if (c.valid) {
      EXPECT_EQ(Encode(c.code_points), c.text) << c.what;
    }
  }
}

TEST(Utf8, EncodingRoundTripsAtEveryLengthBoundary) {
  struct Case {
    char32_t code_point;
    size_t length;
  };
  const Case cases[] = {{0x00, 1},   {0x7F, 1},   {0x80, 2},   {0x7FF, 2},   {0x800, 3},
                        {0xD7FF, 3}, {0xE000, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}};
  for (const Case& c : cases) {
    std::string bytes;
    engine::AppendUtf8(bytes, c.code_point);
    ASSERT_EQ(bytes.size(), c.length) << std::hex << uint32_t(c.code_point);
    engine::Utf8Char read = engine::DecodeUtf8Char(bytes, 0);
    EXPECT_TRUE(read.valid) << std::hex << uint32_t(c.code_point);
    EXPECT_EQ(read.code_point, c.code_point);
    EXPECT_EQ(read.length, c.length);
  }
}

} // namespace
