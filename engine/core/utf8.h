#pragma once
// UTF-8 reading and writing shared by everything that looks inside text: the
// text layout, the save reader and the save names. Ill-formed input never
// stops a read: each byte that does not belong to a well-formed sequence
// reads as U+FFFD on its own, so the next character still comes out whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One character read from UTF-8 text.
struct Utf8Char {
  char32_t code_point = kReplacementCharacter; // U+FFFD when not valid
  size_t length = 1;                           // bytes taken: 1 for an ill-formed byte
  bool valid = false;
};

// Reads the character that starts at byte `at` (which must be inside
// `text`). A stray continuation byte, a byte that starts no sequence, a
// sequence cut short, an overlong form, a surrogate or a value past U+10FFFF
// is ill-formed: U+FFFD, one byte.
Utf8Char DecodeUtf8Char(std::string_view text, size_t at);

// Whether the text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// The code points of the text, U+FFFD for each ill-formed byte.
std::u32string DecodeUtf8(std::string_view text);

// The text with each ill-formed byte replaced by U+FFFD (as UTF-8); the
// well-formed characters are kept byte for byte.
std::string RepairUtf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

} // namespace engine
