#pragma once
// The language the game speaks: which catalogue Tr reads, how it is chosen
// on the first start (the system's preferred locales, English when none has
// a catalogue), kept in the preferences under "language", and switched while
// the game runs (texts follow at once; panels that compose texts listen to
// Changed).
//
// Catalogues are gettext .mo files compiled from po/ at build time into
// LocaleFolder()/LANG/LC_MESSAGES/furrowkin.mo and read by MoCatalogue, not
// by the C library: a language works whatever locales the system has.

#include "engine/core/event.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MoCatalogue;

class Language {
public:
  // The preferences key holding the chosen language's code.
  static constexpr std::string_view kPrefsKey = "language";
  // The language used when the system prefers none the game has.
  static constexpr std::string_view kFallback = "en";

  // The current language's code ("en", "zh_CN"); "" before one is chosen.
  static const std::string& Current();
  // Switches to `code` ("zh_CN"), keeps it in the preferences and fires
  // Changed. False, with a log line and nothing changed, when there is no
  // catalogue for it.
  static bool Set(std::string_view code);
  // The language kept in the preferences; on the first start (or when that
  // catalogue is gone) the best match of the system's preferred locales,
  // else English, which is then kept.
  static void ChooseAtStart();

  // The codes that have a catalogue in LocaleFolder(), sorted.
  static std::vector<std::string> Available();
  // A language's name in itself, for a chooser: "English", "简体中文"; the
  // code for one it does not know.
  static std::string NativeName(std::string_view code);
  // The best of `available` for `preferred` locales in order of preference
  // ("zh_CN", "zh-Hans-CN", "en_US", "fr"): the same language and country,
  // else the same language; "" when none fits.
  static std::string Match(const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available);
  // The system's preferred locales, most preferred first ("en_GB", "fr").
  static std::vector<std::string> SystemPreferred();

  // Fired after every change of language.
  static Event<>& Changed();
  // Counts the changes of language (from 1), so a text translated earlier
  // knows when to look again.
  static uint64_t Generation();

  // Tests: speak `code` from `catalogue` without files or preferences, or
  // go back to texts as written.
  static void UseForTesting(std::string code, MoCatalogue catalogue);
  static void ResetForTesting();
};

// $FURROWKIN_LOCALE_DIR, else the first locale/ folder at or above the
// executable (a build tree), else the installed share/locale beside the
// executable's bin/. A folder counts when it holds the English catalogue.
// SetLocaleFolder overrides it.
const std::filesystem::path& LocaleFolder();
void SetLocaleFolder(const std::filesystem::path& folder);

} // namespace engine
