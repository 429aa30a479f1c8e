#pragma once
// Persistent key-value preferences: ints, floats and strings kept in
// "prefs.json" in the data folder. Every change is written at once, and
// atomically, so a crash never loses or half-writes the file.

#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Forgets what was read, so the next access reads the file again (after
  // the data folder changes, or in tests standing in for a new process).
  static void Reload();
};

} // namespace engine
