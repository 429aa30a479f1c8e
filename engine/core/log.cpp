#include "engine/core/log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace {

struct LogState {
  LogSink sink;
  bool enabled = true;
  LogLevel min_level = LogLevel::Info;
  std::FILE* file = nullptr;
  std::filesystem::path file_path;

  LogState() {
    // Read once, when the state is first used; only the exact text "debug" has an effect.
    const char* env = std::getenv("FURROWKIN_LOG");
    if (env && std::strcmp(env, "debug") == 0) min_level = LogLevel::Debug;
  }
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Debug:
    return "debug";
  case LogLevel::Info:
    return "info";
  case LogLevel::Warning:
    return "warning";
  case LogLevel::Error:
    return "error";
  }
  return "?";
}

// Local time, what a player compares with when it happened: "17:04:09.312",
// or with the date in front ("2026-12-31 17:04:09.312").
std::string LocalTime(bool with_date) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms.count()));
  return with_date ? text : text + 11;
}

namespace fs = std::filesystem;

fs::path RunFile(const fs::path& folder, std::string_view name, int run) {
  std::string file(name);
  if (run > 0) file += "." + std::to_string(run);
  return folder / (file + ".log");
}

// NAME.log becomes NAME.1.log and so on; the oldest of `keep` runs goes.
void MoveEarlierRunsAside(const fs::path& folder, std::string_view name, int keep) {
  std::error_code ec;
  fs::remove(RunFile(folder, name, keep - 1), ec);
  for (int run = keep - 2; run >= 0; --run) {
    fs::path from = RunFile(folder, name, run);
    if (fs::exists(from, ec)) fs::rename(from, RunFile(folder, name, run + 1), ec);
  }
}

} // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (level < state.min_level) return;
  if (state.file) {
    // Flushed line by line, so a crash keeps everything before it.
    std::fprintf(state.file, "%s [%s] %.*s\n", LocalTime(false).c_str(), LevelName(level),
                 static_cast<int>(message.size()), message.data());
    std::fflush(state.file);
  }
  if (!state.enabled) return;
  if (state.sink) {
    state.sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(State().sink);
  State().sink = std::move(sink);
  return previous;
}

void SetLogEnabled(bool enabled) {
  State().enabled = enabled;
}
bool IsLogEnabled() {
  return State().enabled;
}
void SetLogMinLevel(LogLevel level) {
  State().min_level = level;
}

bool StartLogFile(const fs::path& folder, std::string_view name, std::string_view header,
                  int keep) {
  StopLogFile();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec) MoveEarlierRunsAside(folder, name, keep < 1 ? 1 : keep);
  fs::path path = RunFile(folder, name, 0);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "[warning] Cannot write the log file %s: %s\n", path.c_str(),
                 ec ? ec.message().c_str() : std::strerror(errno));
    return false;
  }
  std::fprintf(file, "%.*s\nstarted %s\n", static_cast<int>(header.size()), header.data(),
               LocalTime(true).c_str());
  std::fflush(file);
  State().file = file;
  State().file_path = path;
  return true;
}

void StopLogFile() {
  LogState& state = State();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  state.file_path.clear();
}

const fs::path& LogFilePath() {
  return State().file_path;
}

// The sink holds a pointer to this object, so nested captures must end in reverse order. The
// minimum level stays as it is: lines below it are not captured.
LogCapture::LogCapture() {
  previous_enabled_ = IsLogEnabled();
  SetLogEnabled(true);
  previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  SetLogSink(std::move(previous_));
  SetLogEnabled(previous_enabled_);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

} // namespace engine
