// A writer process killed at random moments must leave the store holding the value of its last
// completed Set or of the one under way, never a broken or lost one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/sqlite_settings_store.h"
#include "tests/unit/storage_test_support.h"

using namespace engine;
using storage_test::TempDir;

namespace {

constexpr const char* Key = "LastGameKey";

// Every fourth value is 20 kB, the size of a long saved game; the rest are small.
std::string ValueFor(std::int64_t counter) {
  std::string value = "counter " + std::to_string(counter) + ";";
  value.resize(counter % 4 == 0 ? 20 * 1024 : 100, static_cast<char>('a' + counter % 26));
  return value;
}

std::int64_t CounterOf(const std::string& value) {
  return std::stoll(value.substr(std::string("counter ").size()));
}

// Runs in the child: counts up from the stored value, reporting each completed Set.
[[noreturn]] void WriteUntilKilled(const std::string& directory, int reportFd) {
  auto store = SqliteSettingsStore::Open(directory);
  if (!store) ::_exit(2);
  auto stored = store->Get(Key);
  std::int64_t counter = stored ? CounterOf(*stored) : 0;
  for (int i = 0; i < 100000; ++i) {
    ++counter;
    if (!store->Set(Key, ValueFor(counter))) ::_exit(3);
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
  }
  ::_exit(0);
}

}  // namespace

TEST(SqliteSettingsStoreDurabilityTest, KilledWriterLeavesTheLastCompletedOrTheInterruptedValue) {
  TempDir dir;
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(1000, 25000);

  std::int64_t known = 0;  // the value the store held before this round's writer started
  int roundsWithWrites = 0;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      WriteUntilKilled(dir.Path, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

    std::int64_t completed = known;
    std::int64_t reported = 0;
    while (::read(fds[0], &reported, sizeof reported) == sizeof reported) completed = reported;
    ::close(fds[0]);
    if (completed != known) ++roundsWithWrites;

    LogCapture log;
    auto store = SqliteSettingsStore::Open(dir.Path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto value = store->Get(Key);
    if (completed == 0 && !value) continue;  // killed before its first write finished
    ASSERT_TRUE(value.has_value());
    std::int64_t counter = CounterOf(*value);
    EXPECT_TRUE(counter == completed || counter == completed + 1)
        << "stored " << counter << ", last completed " << completed;
    EXPECT_EQ(*value, ValueFor(counter)) << "a broken value";
    known = counter;
  }
  EXPECT_GT(roundsWithWrites, 0) << "no writer got as far as a completed write";
}
