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

// $FURROWKIN_CONTENT_DIR, else the first folder FindContentFolder names for
// this executable and working folder. SetContentFolder overrides it (the
// --content flag).
const std::filesystem::path& ContentFolder();
void SetContentFolder(const std::filesystem::path& folder);

// Where a game started from `executable_folder` in `working_folder` finds its
// content, first hit wins: a content/ folder at or above the executable (a
// build tree run in place), the installed share/furrowkin beside the
// executable's bin/ (so an installed or unpacked game finds its own wherever
// it was put), a content/ folder at or above the working folder. A folder
// counts when it holds build.json; with none found, the working folder's
// content/.
std::filesystem::path FindContentFolder(const std::filesystem::path& executable_folder,
                                        const std::filesystem::path& working_folder);

// The folder that holds the running program.
std::filesystem::path ExecutableFolder();

// $XDG_STATE_HOME/furrowkin, else ~/.local/state/furrowkin: the logs of the
// last runs. Not created here.
std::filesystem::path StateFolder();

// The application's version, set by the build (the project's version).
const std::string& ApplicationVersion();

} // namespace engine
