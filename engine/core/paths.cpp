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

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path DefaultContentFolder() {
  if (const char* env = std::getenv("FURROWKIN_CONTENT_DIR"); env && *env) return env;
  // Walk up from the executable and from the working folder to find content/.
  for (fs::path start : {ExecutableFolder(), fs::current_path()}) {
    for (fs::path p = start; !p.empty(); p = p.parent_path()) {
      std::error_code ec;
      if (fs::is_regular_file(p / "content" / "build.json", ec)) return p / "content";
      if (p == p.parent_path()) break;
    }
  }
  return fs::current_path() / "content";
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
  static const std::string version = "1.0.0";
  return version;
}

} // namespace engine
