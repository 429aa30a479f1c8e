#include "engine/i18n/language.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/i18n/mo_catalogue.h"
#include "engine/i18n/tr.h"

#include <SDL_locale.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCatalogueFile = "furrowkin.mo";

struct Speaking {
  std::string code;
  MoCatalogue catalogue;
  std::set<std::string, std::less<>> missing; // logged once per language
  uint64_t generation = 1;
};

Speaking& Now() {
  static Speaking speaking;
  return speaking;
}

std::optional<fs::path> g_locale_folder;

fs::path CatalogueFile(std::string_view code) {
  return LocaleFolder() / std::string(code) / "LC_MESSAGES" / std::string(kCatalogueFile);
}

// A folder of catalogues holds at least the fallback language's.
bool IsLocaleFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(
      folder / std::string(Language::kFallback) / "LC_MESSAGES" / std::string(kCatalogueFile), ec);
}

fs::path DefaultLocaleFolder() {
  if (const char* env = std::getenv("FURROWKIN_LOCALE_DIR"); env && *env) return env;
  // A build tree run in place: locale/ at or above the program.
  fs::path exe = ExecutableFolder();
  for (fs::path p = exe; !p.empty(); p = p.parent_path()) {
    if (IsLocaleFolder(p / "locale")) return p / "locale";
    if (p == p.parent_path()) break;
  }
  // An installed game: share/locale beside its bin/.
  fs::path installed = (exe / FURROWKIN_BIN_TO_LOCALE).lexically_normal();
  if (IsLocaleFolder(installed)) return installed;
  return fs::current_path() / "locale";
}

// Only texts with a letter in them are translated: numbers, "+" and "6:00"
// read the same in every language.
bool HasLetter(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0x80) continue;
    // Any character past Latin-1, or a Latin-1 letter (not × or ÷).
    if (c >= 0xC4) return true;
    if ((c == 0xC3) && i + 1 < s.size()) {
      auto next = static_cast<unsigned char>(s[i + 1]);
      if (next != 0x97 && next != 0xB7) return true;
    }
  }
  return false;
}

// "zh-Hans-CN" and "zh_CN.UTF-8" as (language, country): ("zh", "CN").
std::pair<std::string, std::string> Split(std::string_view locale) {
  if (size_t dot = locale.find_first_of(".@"); dot != std::string_view::npos)
    locale = locale.substr(0, dot);
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= locale.size()) {
    size_t end = locale.find_first_of("-_", start);
    if (end == std::string_view::npos) end = locale.size();
    parts.emplace_back(locale.substr(start, end - start));
    start = end + 1;
  }
  std::string language = parts.empty() ? std::string() : parts.front();
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string country;
  for (size_t i = 1; i < parts.size(); ++i)
    if (parts[i].size() == 2 ||
        (parts[i].size() == 3 && std::isdigit(static_cast<unsigned char>(parts[i][0])))) {
      country = parts[i];
      std::transform(country.begin(), country.end(), country.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
  return {language, country};
}

void Speak(std::string code, MoCatalogue catalogue) {
  Speaking& now = Now();
  now.code = std::move(code);
  now.catalogue = std::move(catalogue);
  now.missing.clear();
  ++now.generation;
  Language::Changed().Invoke();
}

} // namespace

std::string Tr(std::string_view source) {
  Speaking& now = Now();
  if (now.code.empty() || !HasLetter(source)) return std::string(source);
  if (const std::string* text = now.catalogue.Find(source)) return *text;
  if (now.missing.find(source) == now.missing.end()) {
    now.missing.emplace(source);
    LogWarning("No " + now.code + " text for \"" + std::string(source) + "\"; shown as written");
  }
  return std::string(source);
}

namespace {

template <typename Args> std::string Fill(std::string_view source, const Args& args) {
  std::string pattern = Tr(source);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() &&
        std::isdigit(static_cast<unsigned char>(pattern[i + 1])) && pattern[i + 2] == '}') {
      size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      if (index < args.size()) {
        out += *(std::begin(args) + static_cast<std::ptrdiff_t>(index));
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

} // namespace

std::string Tr(std::string_view source, std::initializer_list<std::string_view> args) {
  return Fill(source, args);
}

std::string Tr(std::string_view source, const std::vector<std::string>& args) {
  return Fill(source, args);
}

const std::string& Language::Current() {
  return Now().code;
}

bool Language::Set(std::string_view code) {
  // The code names a folder: letters, digits and "_" only ("zh_CN"), so a
  // preference or an option cannot point the game at another file.
  bool plain =
      !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
      });
  if (!plain) {
    LogError("Cannot switch to language \"" + std::string(code) + "\": not a language code");
    return false;
  }
  std::string error;
  std::optional<MoCatalogue> catalogue = MoCatalogue::Read(CatalogueFile(code), &error);
  if (!catalogue) {
    LogError("Cannot switch to language \"" + std::string(code) + "\": " + error);
    return false;
  }
  Prefs::SetString(kPrefsKey, code);
  Speak(std::string(code), std::move(*catalogue));
  LogInfo("Language: " + std::string(code));
  return true;
}

void Language::ChooseAtStart() {
  std::vector<std::string> available = Available();
  std::string kept = Prefs::GetString(kPrefsKey);
  if (!kept.empty() && std::find(available.begin(), available.end(), kept) != available.end() &&
      Set(kept))
    return;
  std::string chosen = Match(SystemPreferred(), available);
  if (chosen.empty()) chosen = std::string(kFallback);
  if (!Set(chosen)) {
    // No catalogue at all (a build without them): English texts as written.
    Speak(std::string(kFallback), MoCatalogue());
  }
}

std::vector<std::string> Language::Available() {
  std::vector<std::string> codes;
  std::error_code ec;
  for (fs::directory_iterator it(LocaleFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string code = it->path().filename().string();
    if (fs::is_regular_file(CatalogueFile(code), ec)) codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::string Language::NativeName(std::string_view code) {
  if (code == "en") return "English";
  if (code == "zh_CN") return "简体中文";
  return std::string(code);
}

std::string Language::Match(const std::vector<std::string>& preferred,
                            const std::vector<std::string>& available) {
  for (const std::string& want : preferred) {
    auto [language, country] = Split(want);
    if (language.empty()) continue;
    std::string same_language;
    for (const std::string& have : available) {
      auto [have_language, have_country] = Split(have);
      if (have_language != language) continue;
      if (have_country == country) return have;
      if (same_language.empty()) same_language = have;
    }
    if (!same_language.empty()) return same_language;
  }
  return "";
}

std::vector<std::string> Language::SystemPreferred() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
  SDL_free(locales);
  return out;
}

uint64_t Language::Generation() {
  return Now().generation;
}

Event<>& Language::Changed() {
  static Event<> changed;
  return changed;
}

void Language::UseForTesting(std::string code, MoCatalogue catalogue) {
  Speak(std::move(code), std::move(catalogue));
}

void Language::ResetForTesting() {
  Speak("", MoCatalogue());
}

const fs::path& LocaleFolder() {
  if (!g_locale_folder) g_locale_folder = DefaultLocaleFolder();
  return *g_locale_folder;
}

void SetLocaleFolder(const fs::path& folder) {
  g_locale_folder = folder;
}

} // namespace engine
