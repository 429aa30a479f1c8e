#pragma once
// One language's texts, read from a compiled gettext catalogue (.mo, as
// msgfmt writes it). The game reads the file itself rather than asking the
// C library, so a language works on a system that has no such locale.
//
// Only what the game's texts use is kept: a source text and its
// translation. Plural forms keep their first form; the header entry (the
// empty source) is skipped.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class MoCatalogue {
public:
  // The catalogue in `bytes`, or none with `error` saying what is wrong (not
  // a .mo file, an unknown revision, a table or string past the end).
  static std::optional<MoCatalogue> Parse(std::string_view bytes, std::string* error = nullptr);
  static std::optional<MoCatalogue> Read(const std::filesystem::path& file,
                                         std::string* error = nullptr);

  // The translation of `source`, or nullptr when the catalogue lacks it or
  // holds it untranslated.
  const std::string* Find(std::string_view source) const;
  size_t size() const { return entries_.size(); }

  // For tests and tools: adds or replaces one entry.
  void Add(std::string source, std::string translation);

private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

} // namespace engine
