#include "engine/core/prefs.h"

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
  // No map means not read yet; an empty map means read, with nothing found.
  std::optional<std::map<std::string, Value, std::less<>>> values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::filesystem::path PrefsPath() {
  return DataFolder() / "prefs.json";
}

void Write();

// Moves a damaged prefs.json aside (prefs.json.bad), as a damaged save is,
// so that the next write does not destroy what a player might recover.
bool KeepDamagedFile() {
  std::string error;
  std::optional<std::filesystem::path> aside = KeepAside(PrefsPath(), &error);
  if (!aside) {
    LogError("Cannot keep the damaged preferences aside: " + error);
    return false;
  }
  LogWarning("Kept the damaged preferences as " + aside->filename().string());
  return true;
}

// The file stores each value with its kind so that an int stays an int.
std::map<std::string, Value, std::less<>>& Values() {
  PrefsState& state = State();
  if (state.values) return *state.values;
  state.values.emplace();
  std::error_code ec;
  if (!std::filesystem::exists(PrefsPath(), ec)) return *state.values;
  std::string error;
  std::optional<std::string> text = ReadFile(PrefsPath(), &error);
  if (!text) {
    LogError("Cannot read preferences: " + error);
    return *state.values;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    LogError(PrefsPath().string() + ": not a JSON object; preferences start empty");
    KeepDamagedFile();
    return *state.values;
  }
  bool skipped = false;
  for (auto& [key, entry] : doc.items()) {
    const nlohmann::json* v = entry.is_object() ? &entry["v"] : nullptr;
    const std::string kind = entry.is_object() ? entry.value("t", "") : "";
    if (kind == "i" && v->is_number_integer())
      state.values->emplace(key, v->get<int>());
    else if (kind == "f" && v->is_number())
      state.values->emplace(key, v->get<float>());
    else if (kind == "s" && v->is_string())
      state.values->emplace(key, v->get<std::string>());
    else {
      LogWarning(PrefsPath().string() + ": " + key + ": unreadable value skipped");
      skipped = true;
    }
  }
  // The next write would drop what could not be read: keep the file as it
  // was, and write what was read at once.
  if (skipped && KeepDamagedFile()) Write();
  return *state.values;
}

void Write() {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = {{"t", "i"}, {"v", *i}};
    else if (auto* f = std::get_if<float>(&value))
      doc[key] = {{"t", "f"}, {"v", *f}};
    else
      doc[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
  }
  std::string error;
  if (!WriteFileAtomic(PrefsPath(), doc.dump(1), &error))
    LogError("Cannot write preferences: " + error);
}

// Asking for an int under a key that holds the float 1.0 finds nothing, so GetInt returns its
// fallback although HasKey is true.
template <typename T> std::optional<T> Find(std::string_view key) {
  auto& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

void Store(std::string_view key, Value value) {
  auto& values = Values();
  auto it = values.find(key);
  // Setting an equal value costs no disk write. The comparison includes the type, so float 1.0
  // still replaces int 1.
  if (it != values.end() && it->second == value) return;
  values.insert_or_assign(std::string(key), std::move(value));
  Write();
}

} // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
  return Find<int>(key).value_or(fallback);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
  return Find<float>(key).value_or(fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  std::optional<std::string> v = Find<std::string>(key);
  return v ? *v : std::string(fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
  Store(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  Store(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}
bool Prefs::HasKey(std::string_view key) {
  return Values().count(key) > 0;
}

void Prefs::DeleteKey(std::string_view key) {
  auto& values = Values();
  auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  Write();
}

void Prefs::DeleteAll() {
  Values().clear();
  Write();
}

void Prefs::Reload() {
  State().values.reset();
}

} // namespace engine
