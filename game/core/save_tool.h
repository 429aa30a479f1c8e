#pragma once
// SaveTool: the store of save files. A save name is a file directly in the
// persistent data folder; its content is one MS-NRBF object graph (the
// format .NET's binary formatter reads and writes) whose root is the stored
// record. Failures are logged ("Error Loading Data ...", "Error Saving Data
// ...") and the operation yields nothing: no record, or false for a save.
//
// Nothing is lost: a save is written to a temporary file, flushed and
// renamed over the old one; a file that failed to load is kept aside as
// NAME.bad before a new record of that name replaces it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Furrowkin {

class SaveTool {
public:
  // False for an empty or all-blank name, one with "/" or NUL, or "." / "..".
  static bool IsValidFilename(std::string_view filename);
  // Writes `data` to the named file, replacing it; false (logged) when the
  // name is invalid or the file cannot be written.
  template <typename T> static bool SaveFile(const std::string& filename, const T& data);
  // The record in the named file; none when the name is invalid, the file is
  // missing (silently) or unreadable (logged).
  template <typename T> static std::shared_ptr<T> LoadFile(const std::string& filename);
  static bool DoesFileExist(const std::string& filename);
  static void DeleteFile(const std::string& filename);
  // Names (with extension) of the files in the data folder ending in
  // `extension`, in the folder's order.
  static std::vector<std::string> GetAllSave(const std::string& extension);

  // ---- the same paths for any file (tools and tests) ----
  // The bytes of a record.
  template <typename T> static std::string Encode(const T& data);
  // A record from bytes, or none with the reason in `error`.
  template <typename T>
  static std::shared_ptr<T> Decode(std::string_view bytes, std::string* error);
  // The record as JSON; float_bits prints floats as their bit patterns.
  template <typename T> static std::string DumpJson(const T& data, bool float_bits = false);
  // Reads and decodes a file anywhere; none with the reason in `error`.
  template <typename T>
  static std::shared_ptr<T> ReadPath(const std::filesystem::path& path, std::string* error);
  // Encodes and writes a file anywhere, atomically; false with the reason.
  template <typename T>
  static bool WritePath(const std::filesystem::path& path, const T& data, std::string* error);

  // Largest save file read (a bigger one is refused, not loaded into memory).
  static constexpr uintmax_t kMaxFileBytes = 1u << 30;

private:
  static std::filesystem::path PathOf(const std::string& filename);
  static void MarkUnreadable(const std::string& filename, bool unreadable);
  static bool KeepAsideIfUnreadable(const std::string& filename);
};

} // namespace Furrowkin
