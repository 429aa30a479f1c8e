#include "engine/i18n/language.h"
#include "engine/i18n/tr.h"

#include <map>
#include <memory>
#include <unicode/numberformatter.h>

namespace engine {

std::string FormatNumber(long long value) {
  const std::string& code = Language::Current();
  if (code.empty()) return std::to_string(value);
  // One formatter per language; ICU's formatters are costly to make and
  // cheap to use.
  static std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> formatters;
  auto it = formatters.find(code);
  if (it == formatters.end())
    it = formatters
             .emplace(code, icu::number::NumberFormatter::withLocale(icu::Locale(code.c_str())))
             .first;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text =
      it->second.formatInt(static_cast<int64_t>(value), status).toString(status);
  if (U_FAILURE(status)) return std::to_string(value);
  std::string out;
  text.toUTF8String(out);
  return out;
}

} // namespace engine
