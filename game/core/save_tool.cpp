#include "game/core/save_tool.h"

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/utf8.h"
#include "engine/serial/json_dump.h"
#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_schema.h"
#include "engine/serial/nrbf_writer.h"
#include "engine/serial/type_info.h"
#include "game/core/player_data.h"

#include <cstdint>
#include <system_error>
#include <unordered_set>

namespace Furrowkin {

namespace fs = std::filesystem;

namespace {

// The classes a save of T may hold: T and everything reachable from it,
// named "Furrowkin.<Name>" in the library "Furrowkin".
template <typename T> const engine::serial::NrbfSchema& SchemaOf() {
  // Built on the first call for each T and reused after that, so the returned reference stays
  // valid for later calls.
  static const engine::serial::NrbfSchema schema(engine::serial::TypeOf<std::shared_ptr<T>>());
  return schema;
}

// Save names that failed to load in this process: their files are kept
// aside before anything is written over them.
std::unordered_set<std::string>& Unreadable() {
  static std::unordered_set<std::string> names;
  return names;
}

// U+FFFD is not in this set, so a name with malformed bytes counts as non-blank.
bool IsWhiteSpace(uint32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

} // namespace

bool SaveTool::IsValidFilename(std::string_view filename) {
  if (filename.empty() || filename == "." || filename == "..") return false;
  if (filename.find('/') != std::string_view::npos) return false;
  if (filename.find('\0') != std::string_view::npos) return false;
  for (size_t i = 0; i < filename.size();) {
    engine::Utf8Char c = engine::DecodeUtf8Char(filename, i);
    if (!IsWhiteSpace(c.code_point)) return true;
    i += c.length;
  }
  return false; // only blanks
}

fs::path SaveTool::PathOf(const std::string& filename) {
  return engine::DataFolder() / filename;
}

void SaveTool::MarkUnreadable(const std::string& filename, bool unreadable) {
  if (unreadable)
    Unreadable().insert(filename);
  else
    Unreadable().erase(filename);
}

bool SaveTool::KeepAsideIfUnreadable(const std::string& filename) {
  if (!Unreadable().count(filename)) return true;
  fs::path path = PathOf(filename);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    MarkUnreadable(filename, false);
    return true;
  }
  std::string error;
  std::optional<fs::path> aside = engine::KeepAside(path, &error);
  if (!aside) {
    engine::LogError("Error Saving Data " + filename + ": " + error);
    return false;
  }
  engine::LogWarning("Kept the unreadable save " + filename + " as " + aside->filename().string());
  MarkUnreadable(filename, false);
  return true;
}

template <typename T> std::string SaveTool::Encode(const T& data) {
  return engine::serial::WriteNrbf(SchemaOf<T>(), &data);
}

template <typename T>
std::shared_ptr<T> SaveTool::Decode(std::string_view bytes, std::string* error) {
  engine::serial::NrbfReadResult result = engine::serial::ReadNrbf(SchemaOf<T>(), bytes);
  if (!result.root) {
    if (error) *error = result.error;
    return nullptr;
  }
  // The cast checks nothing itself: it relies on a root read with T's schema being a T. The result
  // shares ownership with result.root.
  return std::static_pointer_cast<T>(result.root);
}

template <typename T> std::string SaveTool::DumpJson(const T& data, bool float_bits) {
  engine::serial::JsonDumpOptions options;
  options.float_bits = float_bits;
  return engine::serial::DumpJson(engine::serial::TypeOf<std::shared_ptr<T>>(), &data, options);
}

template <typename T>
std::shared_ptr<T> SaveTool::ReadPath(const fs::path& path, std::string* error) {
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  // Must come before the size test, because file_size returns the largest uintmax_t on failure and
  // the file would be reported as too large.
  if (ec) {
    if (error) *error = path.filename().string() + ": " + ec.message();
    return nullptr;
  }
  // The limit itself is allowed: 1073741824 bytes pass, one more is refused.
  if (size > kMaxFileBytes) {
    if (error) *error = path.filename().string() + ": the file is too large for a save";
    return nullptr;
  }
  std::string read_error;
  std::optional<std::string> bytes = engine::ReadFile(path, &read_error);
  if (!bytes) {
    if (error) *error = read_error;
    return nullptr;
  }
  std::string why;
  std::shared_ptr<T> data = Decode<T>(*bytes, &why);
  if (!data && error) *error = path.filename().string() + ": " + why;
  return data;
}

template <typename T>
bool SaveTool::WritePath(const fs::path& path, const T& data, std::string* error) {
  std::string bytes;
  try {
    // Encoding finishes before the file is touched, so an exception here leaves the old save as it
    // was.
    bytes = Encode(data);
  } catch (const std::exception& e) {
    if (error) *error = path.filename().string() + ": " + e.what();
    return false;
  }
  return engine::WriteFileAtomic(path, bytes, error);
}

template <typename T> bool SaveTool::SaveFile(const std::string& filename, const T& data) {
  if (!IsValidFilename(filename)) {
    engine::LogError("Error Saving Data \"" + filename + "\": not a valid file name");
    return false;
  }
  if (!KeepAsideIfUnreadable(filename)) return false;
  std::string error;
  if (WritePath(PathOf(filename), data, &error)) return true;
  engine::LogError("Error Saving Data " + error);
  return false;
}

template <typename T> std::shared_ptr<T> SaveTool::LoadFile(const std::string& filename) {
  if (!IsValidFilename(filename)) return nullptr;
  fs::path path = PathOf(filename);
  std::error_code ec;
  if (!fs::exists(path, ec)) return nullptr;
  std::string error;
  std::shared_ptr<T> data = ReadPath<T>(path, &error);
  if (!data) engine::LogError("Error Loading Data " + error);
  // Every attempt on an existing file updates the mark. A read error or an oversized file sets it
  // just as bad content does, and a later good load clears it.
  MarkUnreadable(filename, !data);
  return data;
}

bool SaveTool::DoesFileExist(const std::string& filename) {
  if (!IsValidFilename(filename)) return false;
  std::error_code ec;
  // A folder of that name answers false, and so does a failed query, since the error goes to ec
  // instead of being thrown.
  return fs::is_regular_file(PathOf(filename), ec);
}

void SaveTool::DeleteFile(const std::string& filename) {
  // Checked like every other name: "../x" must not reach outside the folder.
  if (!IsValidFilename(filename)) return;
  fs::path path = PathOf(filename);
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
  MarkUnreadable(filename, false);
}

std::vector<std::string> SaveTool::GetAllSave(const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list; an error while advancing ends the loop
  // with the names found so far.
  for (fs::directory_iterator it(engine::DataFolder(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    // The length test comes first because the unsigned subtraction would wrap for a name shorter
    // than the extension. For "farm.sav" and ".sav" the comparison starts at 8 - 4 = 4;
    // "farm.sav.bad" does not match.
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      names.push_back(std::move(name));
  }
  return names;
}

// The stored classes.
template bool SaveTool::SaveFile<PlayerData>(const std::string&, const PlayerData&);
template std::shared_ptr<PlayerData> SaveTool::LoadFile<PlayerData>(const std::string&);
template std::string SaveTool::Encode<PlayerData>(const PlayerData&);
template std::shared_ptr<PlayerData> SaveTool::Decode<PlayerData>(std::string_view, std::string*);
template std::string SaveTool::DumpJson<PlayerData>(const PlayerData&, bool);
template std::shared_ptr<PlayerData> SaveTool::ReadPath<PlayerData>(const fs::path&, std::string*);
template bool SaveTool::WritePath<PlayerData>(const fs::path&, const PlayerData&, std::string*);

} // namespace Furrowkin
