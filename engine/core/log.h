#pragma once
// The engine's log: plain sentences with a level, written to stderr by
// default. Tests swap the sink to capture lines; the publisher splash turns
// logging off for the rest of the process.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view message) {
  Log(LogLevel::Debug, message);
}
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Replaces the sink and returns the previous one (an empty sink means stderr).
LogSink SetLogSink(LogSink sink);
// The global switch: while off, nothing reaches any sink.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();
// Lines below this level are dropped (default Info; FURROWKIN_LOG=debug lowers it).
void SetLogMinLevel(LogLevel level);

// Collects every line logged while it lives; restores the previous sink after.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

private:
  std::vector<Line> lines_;
  LogSink previous_;
  bool previous_enabled_ = true;
};

} // namespace engine
