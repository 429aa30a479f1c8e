#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

struct LogState {
  LogSink sink;
  bool enabled = true;
  LogLevel min_level = LogLevel::Info;

  LogState() {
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

} // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (!state.enabled || level < state.min_level) return;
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

size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

} // namespace engine
