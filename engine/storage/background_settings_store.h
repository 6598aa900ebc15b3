#pragma once
// The native store as the game uses it from its frame thread: every value is held in memory,
// so reads never touch the disk, and changes are committed to the SQLite file by a writer
// thread of its own, in the order they were made. A slow disk, a full one or a store locked by
// another program therefore never holds up a frame.
//
// Each Set, Delete or Apply is one transaction or part of a larger one: the writer commits
// everything waiting when it wakes as one transaction, so a batch is never split. A commit
// that fails stays waiting and is tried again with the next change, or a second later; the
// failure is logged once, on the frame thread, and so is the recovery. Until then the run
// goes on from memory.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"

namespace engine {

class BackgroundSettingsStore : public SettingsStore {
 public:
  // How long closing waits for the last changes to reach the disk.
  static constexpr std::chrono::seconds CloseWait{5};

  explicit BackgroundSettingsStore(std::unique_ptr<SqliteSettingsStore> durable);
  // A store whose file does not exist yet: it starts empty, and the writer opens (creates) the
  // file at `path` with `open` only when the first change is written, so a run that changes
  // nothing leaves no file behind. A failed open counts as a failed commit.
  using Opener = std::function<std::unique_ptr<SqliteSettingsStore>(std::string& problem)>;
  BackgroundSettingsStore(std::string path, Opener open);
  // Writes what is still waiting (for at most CloseWait) and stops the writer.
  ~BackgroundSettingsStore() override;
  BackgroundSettingsStore(const BackgroundSettingsStore&) = delete;
  BackgroundSettingsStore& operator=(const BackgroundSettingsStore&) = delete;

  bool Has(const std::string& key) const override;
  std::optional<std::string> Get(const std::string& key) const override;
  // These take the change in memory at once and return true; the disk follows.
  bool Set(const std::string& key, const std::string& value) override;
  bool Delete(const std::string& key) override;
  bool Apply(const std::vector<SettingsChange>& changes) override;
  // Waits for every change made so far to be committed, for at most CloseWait, or until an
  // attempt begun after this call fails.
  bool Flush() override;

 private:
  void Submit(std::vector<SettingsChange> changes);
  // Logs, on the frame thread, a failure the writer met and, later, its recovery.
  void Report();
  // True once every batch handed over before the call is committed; false after `limit`, or
  // at the first failed commit when `stopAtFailure` is set.
  bool WaitUntilWritten(std::chrono::steady_clock::duration limit, bool stopAtFailure);
  void Write();

  std::unique_ptr<SqliteSettingsStore> _durable;  // used by the writer thread only
  Opener _open;                                   // while _durable is not open yet
  const std::string _path;
  std::unordered_map<std::string, std::string> _values;  // the frame thread's view

  std::mutex _mutex;
  std::condition_variable _wake;     // changes are waiting, a retry is asked for, or closing
  std::condition_variable _written;  // the writer committed or failed
  std::vector<SettingsChange> _waiting;
  std::uint64_t _submitted = 0;  // batches handed over so far
  std::uint64_t _committed = 0;  // of which this many are on disk
  // Numbered so a flush heeds only the failure of an attempt that began after it was asked for.
  std::uint64_t _attemptsStarted = 0;
  std::uint64_t _lastFailedAttempt = 0;
  std::string _failure;  // the last commit's problem; empty once one succeeds
  bool _failureReported = false;
  bool _retryNow = false;
  bool _closing = false;
  bool _abandon = false;

  std::thread _writer;
};

}  // namespace engine
