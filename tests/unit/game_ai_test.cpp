// The computer opponents against a live game: the choices the rules engine relies on.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/game/ai_easy.h"
#include "src/game/ai_hard.h"

namespace {

using namespace game_test;
using Checkers::AiBoardData;
using Checkers::CheckerColor;

class ComputerOpponentTest : public ::testing::Test {
 protected:
  // Every Black piece that may move with its destinations, as the computer's routine builds it.
  static AiBoardData BoardData(Checkers::Core& core) {
    AiBoardData data;
    for (const auto& [id, checker] : core.CheckersData()) {
      if (checker->Color != CheckerColor::Black || checker->IsBeat) continue;
      core.FindAvailableSquares(id, false);
      if (!core.AllAvailableSquares().empty())
        data.emplace_back(checker, core.AllAvailableSquares());
    }
    core.ClearAvailableSquares();
    return data;
  }
  static bool Offered(const AiBoardData& data, const Checkers::AiMove& move) {
    for (const auto& [checker, squares] : data) {
      if (checker != move.Checker) continue;
      for (const auto& s : squares) {
        if (s == move.Square) return true;
      }
    }
    return false;
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

TEST_F(ComputerOpponentTest, HardInTheRandomBranchWithAChainPieceNotOfferedStillAnswersALegalStep) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor black\n"));
  const AiBoardData data = BoardData(game.Core());
  ASSERT_FALSE(data.empty());
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    engine::Random::Seed(seed);
    // 19 is a White man: never a key of the computer's pieces.
    for (bool beat : {true, false}) {
      Checkers::AiMovePtr move = Checkers::AiHard(game.Core()).GetMove(data, beat, false, 19);
      ASSERT_TRUE(move);
      EXPECT_TRUE(Offered(data, *move)) << move->ToString();
    }
  }
}

TEST_F(ComputerOpponentTest, HardDuringAChainKeepsToTheChainPiece) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor black\n"));
  const AiBoardData data = BoardData(game.Core());
  ASSERT_GE(data.size(), 2u);
  const int chainPiece = data.back().first->Id;
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_EQ(Checkers::AiHard(game.Core()).GetMove(data, true, false, chainPiece)->Checker->Id,
              chainPiece);
  }
}

TEST_F(ComputerOpponentTest, BothOpponentsHandBackTheStoredAnswerWhenAskedToRepeat) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor black\n"));
  const AiBoardData data = BoardData(game.Core());
  auto stored = std::make_shared<Checkers::AiMove>(data.front().first, data.front().second.front());
  game.Core().LastAiMoveData = stored;
  EXPECT_EQ(Checkers::AiHard(game.Core()).GetMove(data, false, true, 0), stored);
  EXPECT_EQ(Checkers::AiEasy(game.Core()).GetMove(data, false, true, 0), stored);
  EXPECT_EQ(Checkers::AiMove(data.front().first, nullptr).ToString(),
            "Checker ID: " + std::to_string(data.front().first->Id) + " \nSquare ID: null \n");
}

}  // namespace
