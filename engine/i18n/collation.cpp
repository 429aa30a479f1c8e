#include "engine/i18n/collation.h"

#include "engine/core/log.h"
#include "engine/i18n/language.h"

#include <map>
#include <memory>
#include <string>
#include <unicode/coll.h>

namespace engine {

namespace {

// One collator per language, made on first use; none when ICU has no data
// for it (then titles compare byte by byte).
icu::Collator* CollatorFor(std::string_view language) {
  static std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> collators;
  auto it = collators.find(language);
  if (it != collators.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  std::string code(language);
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(
      code.empty() ? icu::Locale::getRoot() : icu::Locale(code.c_str()), status));
  if (U_FAILURE(status)) {
    LogError("No collation for language \"" + code + "\": " + u_errorName(status));
    collator.reset();
  }
  return collators.emplace(std::move(code), std::move(collator)).first->second.get();
}

} // namespace

int CompareTitles(std::string_view a, std::string_view b, std::string_view language) {
  if (icu::Collator* collator = CollatorFor(language)) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status)) return static_cast<int>(r);
  }
  return a.compare(b);
}

bool TitleLess(std::string_view a, std::string_view b) {
  return CompareTitles(a, b, Language::Current()) < 0;
}

} // namespace engine
