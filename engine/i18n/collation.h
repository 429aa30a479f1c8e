#pragma once
// Orders titles the way readers of a language expect, by ICU's collator for
// that language: in English "apple" before "Banana" before "cherry"
// (letters first, case and accents only to break ties), in Chinese by
// pinyin. Lists that the player reads in order (the crafting list) sort
// with TitleLess.

#include <string_view>

namespace engine {

// Below 0, 0 or above 0 as `a` sorts before, with or after `b` in
// `language` ("en", "zh_CN"; "" for the languages' common order).
int CompareTitles(std::string_view a, std::string_view b, std::string_view language);
// Whether `a` sorts before `b` in the current language.
bool TitleLess(std::string_view a, std::string_view b);

} // namespace engine
