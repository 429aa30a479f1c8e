#pragma once
// engine::NullableString: a saved text that may be null, as a string member of
// a .NET class may be. It is a std::string everywhere the game uses it (an
// empty one when null); saves keep null and "" apart, so a record read from a
// file is written back byte for byte and the JSON dump shows null.
//
// A default NullableString is "", not null: the game's records start out with
// empty texts. Assigning any text, even "", makes it non-null; SetNull() makes
// it null again. Appending to a null text gives a plain text.

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class NullableString : public std::string {
public:
  NullableString() = default;
  NullableString(const std::string& s) : std::string(s) {}
  NullableString(std::string&& s) : std::string(std::move(s)) {}
  NullableString(const char* s) : std::string(s) {}
  NullableString(std::string_view s) : std::string(s) {}

  static NullableString Null() {
    NullableString s;
    s.null_ = true;
    return s;
  }

  NullableString& operator=(const std::string& s) {
    std::string::operator=(s);
    null_ = false;
    return *this;
  }
  NullableString& operator=(std::string&& s) {
    std::string::operator=(std::move(s));
    null_ = false;
    return *this;
  }
  NullableString& operator=(const char* s) {
    std::string::operator=(s);
    null_ = false;
    return *this;
  }
  NullableString& operator=(std::string_view s) {
    std::string::operator=(s);
    null_ = false;
    return *this;
  }

  // Null, as opposed to "" (a null text holds no characters).
  bool IsNull() const { return null_ && empty(); }
  void SetNull() {
    clear();
    null_ = true;
  }

private:
  bool null_ = false;
};

} // namespace engine

template <> struct std::hash<engine::NullableString> : std::hash<std::string> {};
