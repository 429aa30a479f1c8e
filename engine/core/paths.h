#pragma once
// Where the game keeps its files: the persistent data folder (saves and
// preferences) and the content folder (the bundled game). The application's
// version string lives here too.

#include <filesystem>
#include <string>

namespace engine {

// $FURROWKIN_DATA_DIR, else $XDG_DATA_HOME/furrowkin, else
// ~/.local/share/furrowkin. Created on first use. SetDataFolder overrides it
// (the --data-dir flag). Opening a data folder removes the temporary files
// that writes killed before their rename left in it.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

// $FURROWKIN_CONTENT_DIR, else the content/ folder found beside the
// executable or above the working folder. SetContentFolder overrides it.
const std::filesystem::path& ContentFolder();
void SetContentFolder(const std::filesystem::path& folder);

// The application's version, "1.0.0".
const std::string& ApplicationVersion();

} // namespace engine
