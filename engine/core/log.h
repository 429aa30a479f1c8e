#pragma once
// The engine's log: plain sentences with a level, written to stderr by
// default and, once a program starts one, to a log file. Tests swap the sink
// to capture lines; the publisher splash turns logging off for the rest of
// the process (the file goes on).

#include <filesystem>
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
// The global switch: while off, nothing reaches stderr or a sink. The log
// file still gets every line: it is what a player attaches to a bug report.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();
// Lines below this level are dropped (default Info; FURROWKIN_LOG=debug lowers it).
void SetLogMinLevel(LogLevel level);

// ---- the log file ----

// From now on every line logged also goes, with the time of day, to
// `folder`/`name`.log (the folder is made when missing). The files of earlier
// runs move aside first: `name`.1.log is the run before, up to
// `name`.<keep - 1>.log; older ones go. The file starts with `header` and
// the date and time.
// False, with a line on stderr, when the file cannot be written; the log then
// goes on to stderr alone.
bool StartLogFile(const std::filesystem::path& folder, std::string_view name,
                  std::string_view header, int keep = 5);
// Closes the log file; later lines go to stderr (or the sink) only.
void StopLogFile();
// The file StartLogFile opened, or empty.
const std::filesystem::path& LogFilePath();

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
