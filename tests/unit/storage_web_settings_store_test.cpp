// The browser's settings store over a stand-in for the page's storage that can refuse.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/web_settings_store.h"

using namespace engine;

namespace {

// The page's storage: what it holds outlives the store, as it outlives a page.
struct FakeStorage : KeyValueStorage {
  std::map<std::string, std::string>& Held;
  bool Unreadable = false;
  std::size_t Quota = 1 << 30;  // characters of keys and values together, as browsers count

  std::size_t SizeWith(const std::string& key, const std::string& value) const {
    std::size_t size = key.size() + value.size();
    for (const auto& [k, v] : Held) size += k == key ? 0 : k.size() + v.size();
    return size;
  }

  explicit FakeStorage(std::map<std::string, std::string>& held) : Held(held) {}
  std::optional<std::vector<std::pair<std::string, std::string>>> ReadAll() override {
    if (Unreadable) return std::nullopt;
    return std::vector<std::pair<std::string, std::string>>(Held.begin(), Held.end());
  }
  bool Write(const std::string& key, const std::string& value) override {
    if (SizeWith(key, value) > Quota) return false;
    Held[key] = value;
    return true;
  }
  bool Remove(const std::string& key) override {
    Held.erase(key);
    return true;
  }
};

struct Opened {
  std::unique_ptr<WebSettingsStore> Store;
  std::vector<std::string> Refusals;
};

Opened Open(std::map<std::string, std::string>& held, bool unreadable = false,
            std::size_t quota = 1 << 30) {
  auto storage = std::make_unique<FakeStorage>(held);
  storage->Unreadable = unreadable;
  storage->Quota = quota;
  Opened opened;
  auto* refusals = &opened.Refusals;
  opened.Store = std::make_unique<WebSettingsStore>(
      std::move(storage), [refusals](const std::string& message) { refusals->push_back(message); });
  return opened;
}

TEST(WebSettingsStoreTest, EverySetAndDeleteIsInThePagesStorageWhenTheCallReturns) {
  std::map<std::string, std::string> held;
  Opened page = Open(held);
  ASSERT_TRUE(page.Store->Set("LastGameKey", "{\"a\":1}"));
  EXPECT_EQ(held["LastGameKey"], "{\"a\":1}");
  ASSERT_TRUE(page.Store->Set("PuzzleProgress", "[]"));
  ASSERT_TRUE(page.Store->Delete("LastGameKey"));
  EXPECT_EQ(held.count("LastGameKey"), 0u);

  // A reload: a new store over the same storage.
  page.Store.reset();
  Opened reloaded = Open(held);
  EXPECT_FALSE(reloaded.Store->Has("LastGameKey"));
  EXPECT_EQ(reloaded.Store->Get("PuzzleProgress"), std::optional<std::string>("[]"));
  EXPECT_TRUE(reloaded.Store->Persistent());
  EXPECT_TRUE(reloaded.Refusals.empty());
}

TEST(WebSettingsStoreTest, BlockedStorageIsSaidOnceAndTheGamePlaysOnInMemory) {
  std::map<std::string, std::string> held{{"LastGameKey", "old"}};
  LogCapture log;
  Opened page = Open(held, /*unreadable=*/true);
  EXPECT_FALSE(page.Store->Persistent());
  EXPECT_FALSE(page.Store->Has("LastGameKey"));
  EXPECT_TRUE(page.Store->Set("LastGameKey", "new"));
  EXPECT_TRUE(page.Store->Set("PuzzleProgress", "[]"));
  EXPECT_EQ(page.Store->Get("LastGameKey"), std::optional<std::string>("new"));
  EXPECT_EQ(page.Refusals, std::vector<std::string>{WebSettingsStore::RefusedMessage});
  EXPECT_EQ(held["LastGameKey"], "old");
}

TEST(WebSettingsStoreTest, AFullQuotaIsSaidOnceAndLaterValuesStayInMemory) {
  std::map<std::string, std::string> held;
  LogCapture log;
  Opened page = Open(held, false, /*quota=*/12);  // "Preferences" and "p", no more
  EXPECT_TRUE(page.Store->Set("Preferences", "p"));
  EXPECT_TRUE(page.Store->Persistent());
  EXPECT_TRUE(page.Store->Set("LastGameKey", "game 1"));  // refused by the browser
  EXPECT_TRUE(page.Store->Set("LastGameKey", "game 2"));
  EXPECT_TRUE(page.Store->Delete("Preferences"));
  EXPECT_FALSE(page.Store->Persistent());
  EXPECT_EQ(page.Store->Get("LastGameKey"), std::optional<std::string>("game 2"));
  EXPECT_FALSE(page.Store->Has("Preferences"));
  EXPECT_EQ(page.Refusals.size(), 1u);
  // The storage keeps what it held before it refused: the reload sees a consistent older state.
  EXPECT_EQ(held, (std::map<std::string, std::string>{{"Preferences", "p"}}));
}

TEST(WebSettingsStoreTest, ABatchTheBrowserRefusesHalfwayLeavesTheStorageAsItWas) {
  std::map<std::string, std::string> held{{"LastGameKey", "old game"}, {"Preferences", "p"}};
  LogCapture log;
  // The batch's third write goes over the quota; the two before it are taken back.
  Opened page = Open(held, false, /*quota=*/40);
  EXPECT_TRUE(page.Store->Apply({{"LastGameKey", "new game"},
                                 {"LastGameKey", "newer game"},
                                 {"PuzzleProgress", "[1]"},
                                 {"Preferences", std::nullopt}}));
  EXPECT_EQ(held, (std::map<std::string, std::string>{{"LastGameKey", "old game"},
                                                      {"Preferences", "p"}}));
  EXPECT_EQ(page.Refusals.size(), 1u);
  // The game goes on with the whole batch, in memory.
  EXPECT_EQ(page.Store->Get("LastGameKey"), std::optional<std::string>("newer game"));
  EXPECT_EQ(page.Store->Get("PuzzleProgress"), std::optional<std::string>("[1]"));
  EXPECT_FALSE(page.Store->Has("Preferences"));
}

TEST(WebSettingsStoreTest, ABatchTheBrowserTakesIsStoredWhole) {
  std::map<std::string, std::string> held{{"Preferences", "p"}};
  Opened page = Open(held);
  EXPECT_TRUE(page.Store->Apply({{"LastGameKey", "game"}, {"Preferences", std::nullopt}}));
  EXPECT_EQ(held, (std::map<std::string, std::string>{{"LastGameKey", "game"}}));
  EXPECT_TRUE(page.Store->Flush());
  EXPECT_TRUE(page.Refusals.empty());
}

}  // namespace
