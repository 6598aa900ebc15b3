// The saved game as the store holds it: each user move adds one snapshot key and rewrites the
// small header, whatever the length of the game; the first move of a continued game swaps the
// old record for the new one in one write; a record of the form earlier versions wrote (the
// whole history under one key) continues and is replaced at its first save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game_test_support.h"

namespace {

using namespace game_test;
using Checkers::SavedGameStore;
using Checkers::UndoData;

// A memory store that remembers every write it was asked for, one entry per call.
class RecordingStore : public engine::MemorySettingsStore {
 public:
  bool Set(const std::string& key, const std::string& value) override {
    Calls.push_back({{key, value}});
    return MemorySettingsStore::Set(key, value);
  }
  bool Delete(const std::string& key) override {
    Calls.push_back({{key, std::nullopt}});
    return MemorySettingsStore::Delete(key);
  }
  bool Apply(const std::vector<engine::SettingsChange>& changes) override {
    Calls.push_back(changes);
    return MemorySettingsStore::Apply(changes);
  }
  // The calls that touched the saved game, in order.
  std::vector<std::vector<engine::SettingsChange>> GameWrites() const {
    std::vector<std::vector<engine::SettingsChange>> writes;
    for (const auto& call : Calls) {
      if (!call.empty() && call.front().Key.rfind("LastGameKey", 0) == 0) writes.push_back(call);
    }
    return writes;
  }
  std::vector<std::vector<engine::SettingsChange>> Calls;
};

class SavedGameRowsTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<RecordingStore> _store = std::make_shared<RecordingStore>();
  engine::LogCapture _log;
};

// Plays the first offered step of the first piece that may move and waits for the reply.
void PlayAnyMove(Game& game) {
  const Json movable = game.Dump()["movable"];
  ASSERT_FALSE(movable.empty());
  ASSERT_TRUE(game.Run("tap-piece " + std::to_string(movable[0].get<int>()) + "\n"));
  const Json offered = game.Dump()["offered"];
  ASSERT_FALSE(offered.empty());
  ASSERT_TRUE(game.Run("tap-square " + std::to_string(offered[0].get<int>()) + "\nwait 2\n"));
}

std::string Keys(const std::vector<engine::SettingsChange>& changes) {
  std::string keys;
  for (const auto& c : changes)
    keys += (keys.empty() ? "" : " ") + std::string(c.Value ? "" : "-") + c.Key;
  return keys;
}

const std::string OldFixture =
    std::string(CHECKERS_TEST_FIXTURES) + "/saved_games/russian_whole_record.json";

TEST_F(SavedGameRowsTest, EachUserMoveWritesItsSnapshotAndTheHeaderInOneBatch) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  for (int move = 0; move < 6; ++move) {
    SCOPED_TRACE("move " + std::to_string(move));
    _store->Calls.clear();
    PlayAnyMove(game);
    const auto writes = _store->GameWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(Keys(writes[0]), "LastGameKey.State." + std::to_string(move) + " LastGameKey");
    EXPECT_LT(writes[0][0].Value->size(), 400u) << "a snapshot holds the pieces, nothing more";
  }
  UndoData stored;
  ASSERT_TRUE(SavedGameStore::Read(*_store, "LastGameKey", stored, nullptr));
  ASSERT_EQ(stored.States.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(SavedGameStore::EncodeSnapshot(stored.States[i]),
              SavedGameStore::EncodeSnapshot(game.Undo().StatesData.States[i]));
  }
}

TEST_F(SavedGameRowsTest, AnUndoneSnapshotIsReplacedByTheNextMoveAndRemovedWhenTheHistoryShrinks) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  PlayAnyMove(game);
  PlayAnyMove(game);
  PlayAnyMove(game);
  ASSERT_TRUE(game.Run("undo\nwait 1\nundo\nwait 1\n"));
  _store->Calls.clear();
  PlayAnyMove(game);
  const auto writes = _store->GameWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(Keys(writes[0]), "LastGameKey.State.1 -LastGameKey.State.2 LastGameKey");
  UndoData stored;
  ASSERT_TRUE(SavedGameStore::Read(*_store, "LastGameKey", stored, nullptr));
  EXPECT_EQ(stored.States.size(), 2u);
  EXPECT_FALSE(_store->Has("LastGameKey.State.2"));
}

TEST_F(SavedGameRowsTest, TheFirstMoveOfAContinuedGameReplacesTheStoredRecordInOneWrite) {
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
    for (int i = 0; i < 3; ++i) PlayAnyMove(game);
    game.Runner.DeliverGoingAway();
  }
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  _store->Calls.clear();
  PlayAnyMove(game);
  const auto writes = _store->GameWrites();
  ASSERT_EQ(writes.size(), 1u)
      << "no removal on its own before the write: a crash between would lose the game";
  EXPECT_EQ(Keys(writes[0]),
            "LastGameKey.State.0 -LastGameKey.State.1 -LastGameKey.State.2 -LastGameKey.State.3 "
            "-LastGameKey.State.4 LastGameKey");
  UndoData stored;
  ASSERT_TRUE(SavedGameStore::Read(*_store, "LastGameKey", stored, nullptr));
  EXPECT_EQ(stored.States.size(), 1u);
}

TEST_F(SavedGameRowsTest, AFinishedOrNewGameRemovesTheHeaderAndEverySnapshot) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  PlayAnyMove(game);
  PlayAnyMove(game);
  ASSERT_TRUE(game.Run("restart\nwait 2\n"));
  EXPECT_FALSE(game.Dump()["savedGame"].get<bool>());
  for (const char* key : {"LastGameKey", "LastGameKey.State.0", "LastGameKey.State.1"}) {
    EXPECT_FALSE(_store->Has(key)) << key;
  }
}

// A long game's record is removed (and a shrunk history trimmed) with one look per stored
// snapshot: looking up the end of the snapshots again for each one made it quadratic.
TEST(SavedGameStoreCost, RemovingOrTrimmingALongRecordLooksUpEachSnapshotOnce) {
  class CountingStore : public engine::MemorySettingsStore {
   public:
    bool Has(const std::string& key) const override {
      ++Lookups;
      return MemorySettingsStore::Has(key);
    }
    mutable std::size_t Lookups = 0;
  };
  constexpr std::size_t Stored = 400;
  CountingStore store;
  SavedGameStore saved("LastGameKey");
  for (std::size_t i = 0; i < Stored; ++i)
    store.Set("LastGameKey.State." + std::to_string(i), "{}");

  EXPECT_EQ(saved.ChangesToRemove(store).size(), Stored + 1);
  EXPECT_LE(store.Lookups, Stored + 1);

  store.Lookups = 0;
  UndoData shorter;
  shorter.States.resize(3);
  const std::vector<engine::SettingsChange> trim = saved.ChangesToSave(store, shorter);
  EXPECT_EQ(std::count_if(trim.begin(), trim.end(), [](const auto& c) { return !c.Value; }),
            static_cast<std::ptrdiff_t>(Stored - 3));
  EXPECT_LE(store.Lookups, Stored + 1);
}

TEST_F(SavedGameRowsTest, AGameSavedWholeUnderOneKeyContinuesAndIsReplacedAtItsFirstSave) {
  const std::string old = storage_test::ReadFile(OldFixture);
  ASSERT_FALSE(old.empty());
  const Json record = Json::parse(old);
  _store->Set("LastGameKey", old);
  Game game(_store);
  ASSERT_TRUE(game.Dump()["savedGame"].get<bool>());
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  const Json continued = game.Dump();
  EXPECT_EQ(continued["rule"], "Russian");
  EXPECT_EQ(continued["userColor"], "Black");
  std::string expected;
  for (const Json& piece : record["States"].back()["CheckersDataPos"]) {
    if (piece["IsBeat"].get<bool>()) continue;
    expected += (expected.empty() ? "" : " ") +
                std::string(piece["IsSuperChecker"].get<bool>() ? "K" : "") +
                std::to_string(piece["Id"].get<int>()) + "@" +
                std::to_string(piece["Pos"]["X"].get<int>() + 8 * piece["Pos"]["Y"].get<int>());
  }
  EXPECT_EQ(Pieces(continued), expected);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);

  PlayAnyMove(game);
  const Json header = Json::parse(*_store->Get("LastGameKey"));
  EXPECT_EQ(header["StateCount"], 1);
  EXPECT_EQ(header["States"], Json::array());
  EXPECT_EQ(header["CurrentUserColor"], 1);
  UndoData stored;
  ASSERT_TRUE(SavedGameStore::Read(*_store, "LastGameKey", stored, nullptr));
  EXPECT_EQ(stored.States.size(), 1u);
}

struct BadRows {
  const char* Name;
  std::function<void(engine::SettingsStore&)> Spoil;
  friend void PrintTo(const BadRows& c, std::ostream* os) { *os << c.Name; }
};

void EditHeader(engine::SettingsStore& store, const std::function<void(Json&)>& edit) {
  Json header = Json::parse(*store.Get("LastGameKey"));
  edit(header);
  store.Set("LastGameKey", header.dump());
}

const BadRows BadRowCases[] = {
    {"MissingSnapshot", [](engine::SettingsStore& s) { s.Delete("LastGameKey.State.1"); }},
    {"SnapshotNotJson",
     [](engine::SettingsStore& s) { s.Set("LastGameKey.State.0", "{\"Pieces\":["); }},
    {"PieceOffTheBoard",
     [](engine::SettingsStore& s) {
       s.Set("LastGameKey.State.1",
             R"({"CurrentCheckerId":0,"BeatProcessActivity":false,"Pieces":[[1,64,0]]})");
     }},
    {"UnknownFlags",
     [](engine::SettingsStore& s) {
       s.Set("LastGameKey.State.1",
             R"({"CurrentCheckerId":0,"BeatProcessActivity":false,"Pieces":[[1,0,8]]})");
     }},
    {"TwoPiecesOnOneSquare",
     [](engine::SettingsStore& s) {
       s.Set("LastGameKey.State.1",
             R"({"CurrentCheckerId":0,"BeatProcessActivity":false,"Pieces":[[1,0,0],[2,0,4]]})");
     }},
    {"PieceNotATriple",
     [](engine::SettingsStore& s) {
       s.Set("LastGameKey.State.1",
             R"({"CurrentCheckerId":0,"BeatProcessActivity":false,"Pieces":[[1,0]]})");
     }},
    {"CountBeyondTheSnapshots",
     [](engine::SettingsStore& s) { EditHeader(s, [](Json& h) { h["StateCount"] = 3; }); }},
    {"NegativeCount",
     [](engine::SettingsStore& s) { EditHeader(s, [](Json& h) { h["StateCount"] = -1; }); }},
    {"HugeCount",
     [](engine::SettingsStore& s) { EditHeader(s, [](Json& h) { h["StateCount"] = 1e12; }); }},
    {"CountAsText",
     [](engine::SettingsStore& s) { EditHeader(s, [](Json& h) { h["StateCount"] = "2"; }); }},
};

class BadSavedRowsTest : public SavedGameRowsTest, public ::testing::WithParamInterface<BadRows> {};

TEST_P(BadSavedRowsTest, AreLoggedKeptAsideAndNotOffered) {
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
    PlayAnyMove(game);
    PlayAnyMove(game);
  }
  GetParam().Spoil(*_store);
  _log.Clear();
  Game game(_store);
  EXPECT_FALSE(game.Dump()["savedGame"].get<bool>());
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "The saved game cannot be restored"));
  EXPECT_TRUE(_store->Has("LastGameKey.Rejected"));
  EXPECT_FALSE(_store->Has("LastGameKey"));
  EXPECT_FALSE(_store->Has("LastGameKey.State.0"));
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  PlayAnyMove(game);
  EXPECT_TRUE(game.Dump()["savedGame"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSavedRowsTest, ::testing::ValuesIn(BadRowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
