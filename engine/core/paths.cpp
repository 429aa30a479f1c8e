#include "engine/core/paths.h"

#include "engine/core/file_util.h"
#include "engine/core/log.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> g_data_folder;
std::optional<fs::path> g_content_folder;

fs::path DefaultDataFolder() {
  if (const char* env = std::getenv("FURROWKIN_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "furrowkin";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "furrowkin";
  return fs::current_path() / "furrowkin-data";
}

bool IsContentFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "build.json", ec);
}

// The nearest content/ folder at or above `start`.
std::optional<fs::path> ContentAbove(const fs::path& start) {
  for (fs::path p = start; !p.empty(); p = p.parent_path()) {
    if (IsContentFolder(p / "content")) return p / "content";
    if (p == p.parent_path()) break;
  }
  return std::nullopt;
}

fs::path DefaultContentFolder() {
  if (const char* env = std::getenv("FURROWKIN_CONTENT_DIR"); env && *env) return env;
  return FindContentFolder(ExecutableFolder(), fs::current_path());
}

// Creates the data folder when missing and clears what a killed write left
// there: the temporary of a save or of the preferences (up to a save's size).
void OpenDataFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    LogError("Cannot create folder " + folder.string() + ": " + ec.message());
    return;
  }
  if (int removed = RemoveStaleTemporaries(folder); removed > 0)
    LogWarning("Removed " + std::to_string(removed) + " unfinished temporary file" +
               (removed == 1 ? "" : "s") + " from " + folder.string());
}

} // namespace

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path FindContentFolder(const fs::path& executable_folder, const fs::path& working_folder) {
  if (std::optional<fs::path> built = ContentAbove(executable_folder)) return *built;
  // The build names the installed content relative to the installed programs,
  // so a prefix works wherever it was put.
  fs::path installed = (executable_folder / FURROWKIN_BIN_TO_CONTENT).lexically_normal();
  if (IsContentFolder(installed)) return installed;
  if (std::optional<fs::path> here = ContentAbove(working_folder)) return *here;
  return working_folder / "content";
}

fs::path StateFolder() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
    return fs::path(xdg) / "furrowkin";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "state" / "furrowkin";
  return fs::current_path() / "furrowkin-state";
}

const fs::path& DataFolder() {
  if (!g_data_folder) {
    g_data_folder = DefaultDataFolder();
    OpenDataFolder(*g_data_folder);
  }
  return *g_data_folder;
}

void SetDataFolder(const fs::path& folder) {
  g_data_folder = folder;
  OpenDataFolder(folder);
}

const fs::path& ContentFolder() {
  if (!g_content_folder) g_content_folder = DefaultContentFolder();
  return *g_content_folder;
}

void SetContentFolder(const fs::path& folder) {
  g_content_folder = folder;
}

const std::string& ApplicationVersion() {
  static const std::string version = FURROWKIN_VERSION;
  return version;
}

} // namespace engine
