#include "engine/storage/background_settings_store.h"

#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace {

// How long a failed commit waits before it is tried again without a new change.
constexpr std::chrono::seconds RetryEvery{1};

}  // namespace

BackgroundSettingsStore::BackgroundSettingsStore(std::unique_ptr<SqliteSettingsStore> durable)
    : _durable(std::move(durable)), _path(_durable->Path()), _values(_durable->ReadAll()) {
  _writer = std::thread([this] { Write(); });
}

BackgroundSettingsStore::BackgroundSettingsStore(std::string path, Opener open)
    : _open(std::move(open)), _path(std::move(path)) {
  _writer = std::thread([this] { Write(); });
}

BackgroundSettingsStore::~BackgroundSettingsStore() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _closing = true;
    _retryNow = true;
  }
  _wake.notify_all();
  if (!WaitUntilWritten(CloseWait, false)) {
    std::lock_guard<std::mutex> lock(_mutex);
    Log::Error("Settings store " + _path + ": the last changes could not be written (" + _failure +
               ")");
  }
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _abandon = true;
  }
  _wake.notify_all();
  _writer.join();
}

bool BackgroundSettingsStore::Has(const std::string& key) const { return _values.count(key) != 0; }

std::optional<std::string> BackgroundSettingsStore::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool BackgroundSettingsStore::Set(const std::string& key, const std::string& value) {
  return Apply({{key, value}});
}

bool BackgroundSettingsStore::Delete(const std::string& key) {
  return Apply({{key, std::nullopt}});
}

bool BackgroundSettingsStore::Apply(const std::vector<SettingsChange>& changes) {
  for (const SettingsChange& change : changes) {
    if (change.Value) {
      _values[change.Key] = *change.Value;
    } else {
      _values.erase(change.Key);
    }
  }
  Submit(changes);
  Report();
  return true;
}

bool BackgroundSettingsStore::Flush() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _retryNow = true;
  }
  _wake.notify_all();
  bool written = WaitUntilWritten(CloseWait, true);
  Report();
  return written;
}

void BackgroundSettingsStore::Submit(std::vector<SettingsChange> changes) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _waiting.insert(_waiting.end(), std::make_move_iterator(changes.begin()),
                    std::make_move_iterator(changes.end()));
    ++_submitted;
  }
  _wake.notify_all();
}

void BackgroundSettingsStore::Report() {
  std::string failure;
  bool recovered = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_failure.empty() && !_failureReported) {
      failure = _failure;
      _failureReported = true;
    } else if (_failure.empty() && _failureReported && _committed == _submitted) {
      recovered = true;
      _failureReported = false;
    }
  }
  if (!failure.empty()) {
    Log::Error("Settings cannot be written to " + _path + " now (" + failure +
               "); the game goes on and keeps trying");
  }
  if (recovered) Log::Info("Settings are written to " + _path + " again");
}

bool BackgroundSettingsStore::WaitUntilWritten(std::chrono::steady_clock::duration limit,
                                               bool stopAtFailure) {
  std::unique_lock<std::mutex> lock(_mutex);
  const std::uint64_t target = _submitted;
  const std::uint64_t startedBefore = _attemptsStarted;
  _written.wait_for(lock, limit, [&] {
    return _committed >= target || (stopAtFailure && _lastFailedAttempt > startedBefore);
  });
  return _committed >= target;
}

void BackgroundSettingsStore::Write() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _abandon || _closing || !_waiting.empty(); });
    if (_abandon || (_closing && _waiting.empty())) return;
    if (_waiting.empty()) continue;
    std::vector<SettingsChange> batch = std::move(_waiting);
    _waiting.clear();
    const std::uint64_t upTo = _submitted;
    const std::uint64_t attempt = ++_attemptsStarted;
    _retryNow = false;
    lock.unlock();
    std::string problem;
    if (!_durable) _durable = _open(problem);
    const bool ok = _durable && _durable->Commit(batch, problem);
    lock.lock();
    if (ok) {
      _committed = upTo;
      _failure.clear();
      _written.notify_all();
      continue;
    }
    // Kept in front of what came meanwhile, so the order of changes holds.
    batch.insert(batch.end(), std::make_move_iterator(_waiting.begin()),
                 std::make_move_iterator(_waiting.end()));
    _waiting = std::move(batch);
    _failure = problem;
    _lastFailedAttempt = attempt;
    _written.notify_all();
    const std::uint64_t seen = _submitted;
    _wake.wait_for(lock, RetryEvery, [&] { return _abandon || _retryNow || _submitted != seen; });
  }
}

}  // namespace engine
