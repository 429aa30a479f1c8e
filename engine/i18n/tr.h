#pragma once
// The game's texts in the player's language. Every text a player sees goes
// through Tr: code passes the text as its author wrote it (the publisher's
// and HUD's own texts in Chinese, content in English) and gets the chosen
// language's version from that language's catalogue (po/LANG.po). A text the
// catalogue lacks shows as written and is logged once. Before a language is
// chosen (tools, most tests) every text shows as written.
//
// The extraction step (scripts/extract-texts) finds texts by these names:
// write the literal inside the call, Tr("Paused"), not a variable.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `source` in the current language.
std::string Tr(std::string_view source);
// Tr(source) with "{0}", "{1}"... replaced by `args` in that order, so a
// translation may move them: Tr("天数 {0}", {FormatNumber(day)}).
std::string Tr(std::string_view source, std::initializer_list<std::string_view> args);
std::string Tr(std::string_view source, const std::vector<std::string>& args);

// Marks a literal for the catalogues without translating it here: for a
// source text handed on and translated later (Text::SetSourceText).
constexpr std::string_view TrMark(std::string_view source) {
  return source;
}

// A whole number written the current language's way ("12,500"); plain
// digits before a language is chosen.
std::string FormatNumber(long long value);

} // namespace engine
