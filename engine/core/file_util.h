#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the target, so a
// crash at any point leaves either the old file or the new one, never half.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of a file, or none when it cannot be read (error says why). The
// file is read into a buffer of its size in one go.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

// Writes atomically; false (with the reason in error) when any step fails,
// in which case the previous file is untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// The temporary file WriteFileAtomic writes before the rename: "NAME.tmp"
// beside the target, or, when that would pass the file-name limit, the
// name's first bytes, "~", a hash of the whole name and ".tmp".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Removes the temporaries ("*.tmp") a write killed before its rename left in
// `folder`; returns how many went. For folders that hold only the game's files.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Renames a damaged file to "NAME.bad" (or "NAME.bad.1", ... when that is
// taken) so that nothing written later replaces it; the new path, or none
// with the reason in `error`.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string* error = nullptr);

// Test hook: when set, WriteFileAtomic stops after writing the temporary file
// and before the rename, as a crash there would.
void SetWriteInterruptForTesting(bool interrupt);

} // namespace engine
