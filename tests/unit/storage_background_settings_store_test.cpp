// The store the game writes to from its frame thread: values at once in memory, on disk in
// order from a writer thread, a disk that cannot take them now neither blocking nor losing them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/background_settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "tests/unit/storage_test_support.h"

using namespace engine;
using storage_test::TempDir;

namespace {

std::unique_ptr<BackgroundSettingsStore> OpenBackground(const TempDir& dir) {
  auto durable = SqliteSettingsStore::Open(dir.Path);
  return durable ? std::make_unique<BackgroundSettingsStore>(std::move(durable)) : nullptr;
}

// Another program holding the store's write lock until it is dropped.
class WriteLock {
 public:
  explicit WriteLock(const TempDir& dir) {
    sqlite3_open((dir / SqliteSettingsStore::FileName).c_str(), &_db);
    Held = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { sqlite3_close(_db); }
  void Release() { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }
  bool Held = false;

 private:
  sqlite3* _db = nullptr;
};

}  // namespace

TEST(BackgroundSettingsStoreTest, StartsWithTheStoredValuesAndWritesChangesInOrderAsTheyWereMade) {
  TempDir dir;
  ASSERT_TRUE(SqliteSettingsStore::Open(dir.Path)->Set("old", "kept"));
  {
    auto store = OpenBackground(dir);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get("old"), "kept");
    for (int i = 0; i < 200; ++i) store->Set("counter", std::to_string(i));
    store->Apply({{"a", "1"}, {"b", "2"}, {"old", std::nullopt}});
    store->Delete("b");
    EXPECT_EQ(store->Get("counter"), "199");
    EXPECT_FALSE(store->Has("old"));
    EXPECT_FALSE(store->Has("b"));
    store->Set("last", "before closing");
  }
  auto reopened = SqliteSettingsStore::Open(dir.Path);
  EXPECT_EQ(reopened->Get("counter"), "199");
  EXPECT_EQ(reopened->Get("a"), "1");
  EXPECT_FALSE(reopened->Has("b"));
  EXPECT_FALSE(reopened->Has("old"));
  EXPECT_EQ(reopened->Get("last"), "before closing") << "closing writes what is still waiting";
}

TEST(BackgroundSettingsStoreTest,
     TheGamesStoreLockedByAnotherProgramTakesChangesWithoutWaitingAndWritesThemOnceFree) {
  TempDir dir;
  ASSERT_TRUE(Settings::InstallNative(dir.Path));
  SettingsStore* store = &Settings::Store();
  LogCapture log;
  WriteLock lock(dir);
  ASSERT_TRUE(lock.Held);
  for (int i = 0; i < 5; ++i) {
    // Taken in memory while the disk is held: the caller never waits for the lock.
    EXPECT_TRUE(store->Set("LastGameKey", "move " + std::to_string(i)));
    EXPECT_EQ(store->Get("LastGameKey"), "move " + std::to_string(i));
  }
  EXPECT_FALSE(store->Flush());
  store->Set("LastGameKey", "move 5");
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a failure that lasts is said once";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "keeps trying"));

  lock.Release();
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "again"));
  EXPECT_EQ(SqliteSettingsStore::Open(dir.Path)->Get("LastGameKey"), "move 5");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  Settings::Install(nullptr);
}
