#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  // Recursive: a sink may write to the log or add and remove sinks. Held while sinks run, so
  // each sink sees one entry at a time whichever thread writes.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  int mutes = 0;
  bool toStderr = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
  }
  return "?";
}

void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }

void Log::Write(LogLevel level, const std::string& message) {
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  LogEntry entry{level, message};
  if (state.toStderr && state.mutes == 0) {
    std::fprintf(stderr, "[%s] %s\n", ToString(level), message.c_str());
  }
  // A sink may add or remove sinks; iterate over a copy.
  auto sinks = state.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard<std::recursive_mutex> lock(state.mutex);
  int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }),
              sinks.end());
}

void Log::SetStderr(bool on) {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().toStderr = on;
}

LogCapture::LogCapture() {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  State().mutes++;
  _sinkId = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() {
  std::lock_guard<std::recursive_mutex> lock(State().mutex);
  Log::RemoveSink(_sinkId);
  State().mutes--;
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                        [level](auto& e) { return e.Level == level; }));
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](auto& e) {
    return e.Level == level && e.Message.find(text) != std::string::npos;
  });
}

}  // namespace engine
