#include "engine/core/file_util.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
bool g_interrupt_write = false;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The longest file name the folders we write to accept, in bytes.
constexpr size_t kMaxNameBytes = NAME_MAX;
constexpr std::string_view kTemporarySuffix = ".tmp";

uint64_t NameHash(std::string_view s) {
  uint64_t h = 0xcbf29ce484222325ull; // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The longest prefix of `s` of at most `n` bytes that does not cut a UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view s, size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}
} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  size_t expected =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
  std::string bytes;
  // One buffer of the file's size (and one byte more, to see the end without
  // a second buffer); a file that grows meanwhile, or one whose size the
  // system does not tell (a pipe), is read on in steps.
  bytes.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() + std::max<size_t>(bytes.size(), 1 << 16));
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, path.string() + ": read error: " + std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(used);
  return bytes;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  if (name.size() + kTemporarySuffix.size() <= kMaxNameBytes)
    return std::filesystem::path(path) += kTemporarySuffix;
  char tail[18];
  std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(NameHash(name)));
  std::string temp(Utf8Prefix(name, kMaxNameBytes - kTemporarySuffix.size() - 17));
  temp += tail;
  temp += kTemporarySuffix;
  return path.parent_path() / temp;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= kTemporarySuffix.size() || !name.ends_with(kTemporarySuffix)) continue;
    std::error_code file_ec;
    if (!it->is_regular_file(file_ec)) continue;
    if (std::filesystem::remove(it->path(), file_ec)) ++removed;
  }
  return removed;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string* error) {
  std::error_code ec;
  std::filesystem::path aside = path;
  aside += ".bad";
  for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = path;
    aside += ".bad." + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    SetError(error, "cannot keep " + path.filename().string() + " aside as " +
                        aside.filename().string() + ": " + ec.message());
    return std::nullopt;
  }
  return aside;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
  std::filesystem::path temp = TemporaryPathFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, temp.string() + ": " + std::strerror(errno));
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      SetError(error, temp.string() + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    SetError(error, temp.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  if (g_interrupt_write) {
    SetError(error, "write interrupted before rename (test)");
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void SetWriteInterruptForTesting(bool interrupt) {
  g_interrupt_write = interrupt;
}

} // namespace engine
