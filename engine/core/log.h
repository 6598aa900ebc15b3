#pragma once
// The engine log: error, warning and info entries, from any thread. Game code writes the exact
// texts its rules call for; sinks decide where entries go (stderr in the app, a capture in tests).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Error, Warning, Info };

struct LogEntry {
  LogLevel Level;
  std::string Message;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Error(const std::string& message);
  static void Warning(const std::string& message);
  static void Info(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  // Returns an id for RemoveSink. Sinks are called in the order they were added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Entries also go to stderr while this is on (the default).
  static void SetStderr(bool on);
};

// Collects every entry written while it lives; stderr output is muted meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  int Count(LogLevel level) const;
  bool Contains(LogLevel level, const std::string& text) const;
  void Clear() { _entries.clear(); }

 private:
  std::vector<LogEntry> _entries;
  int _sinkId;
};

const char* ToString(LogLevel level);

}  // namespace engine
