#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file in
// the same folder, is flushed to disk and then renamed over the target, so a
// crash at any point leaves either the old file or the new one, never half.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of a file, or none when it cannot be read (error says why).
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::string* error = nullptr);

// Writes atomically; false (with the reason in error) when any step fails,
// in which case the previous file is untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// Test hook: when set, WriteFileAtomic stops after writing the temporary file
// and before the rename, as a crash there would.
void SetWriteInterruptForTesting(bool interrupt);

} // namespace engine
