#pragma once
// One argument quoted for the shell, for tests that start a program.

#include <string>

namespace fk_test {

inline std::string Quote(const std::string& arg) {
  std::string out(1, '\'');
  for (char c : arg) {
    if (c == '\'')
      out.append("'\\''");
    else
      out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

} // namespace fk_test
