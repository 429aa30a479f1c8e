#include "engine/core/file_util.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
bool g_interrupt_write = false;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    SetError(error, path.string() + ": read error");
    return std::nullopt;
  }
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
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
