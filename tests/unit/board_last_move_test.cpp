// The mark on the squares of the computer's last move: where it is shown, how long it stays,
// and that every new board drops it.
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;
using Checkers::CheckerColor;

class LastMoveTest : public BoardSceneTest {
 protected:
  // The squares whose last-move frame is on, read from the views.
  std::set<int> FramedSquares() {
    std::set<int> ids;
    for (int id = 0; id < 64; ++id) {
      const Checkers::SquareVisual* view = board->ViewOfSquare(id);
      if (view && view->LastMoveRenderer && view->LastMoveRenderer->Enabled()) ids.insert(id);
    }
    return ids;
  }
  std::optional<int> SquareOf(int pieceId) {
    Checkers::CheckerPtr piece = Core().GetChecker(pieceId);
    if (!piece || !piece->Square) return std::nullopt;
    return piece->Square->Id;
  }
  int OnlyBlackPiece() {
    int found = 0;
    for (const auto& [id, checker] : Core().CheckersData()) {
      if (checker->Color == CheckerColor::Black && !checker->IsBeat) found = id;
    }
    return found;
  }
};

TEST_F(LastMoveTest, TheComputersMoveIsFramedUntilTheUserMovesAndAnUndoDropsIt) {
  StartDealt("ai");
  EXPECT_TRUE(FramedSquares().empty());
  Run("tap-piece 21\ntap-square 29\n");
  EXPECT_TRUE(FramedSquares().empty()) << "the user's own move is not framed";

  // Remember every Black piece's square, then let the computer answer.
  std::map<int, int> before;
  for (const auto& [id, checker] : Core().CheckersData())
    if (checker->Color == CheckerColor::Black) before[id] = checker->Square->Id;
  Wait(1.8);
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White);
  int moved = 0;
  for (const auto& [id, square] : before)
    if (SquareOf(id) != square) moved = id;
  ASSERT_NE(moved, 0);
  const std::pair<int, int> expected{before[moved], *SquareOf(moved)};
  EXPECT_EQ(board->LastComputerMove(), expected);
  EXPECT_EQ(FramedSquares(), (std::set<int>{expected.first, expected.second}));

  Run("tap-piece 17\n");
  EXPECT_EQ(FramedSquares().size(), 2u) << "choosing a piece is not yet a move";
  Run("tap-square 25\n");
  EXPECT_FALSE(board->LastComputerMove());
  EXPECT_TRUE(FramedSquares().empty());

  Wait(1.8);
  ASSERT_EQ(FramedSquares().size(), 2u);
  Run("undo\n");
  EXPECT_FALSE(board->LastComputerMove());
  EXPECT_TRUE(FramedSquares().empty());
}

TEST_F(LastMoveTest, AComputersCaptureChainIsFramedFromItsStartToItsLastSquare) {
  StartDealt("ai");
  // Black's e5 must take d4 and then b2: e5-c3-a1.
  SetUpPosition("B:Wd4,b2,h2:Be5");
  const int black = OnlyBlackPiece();
  const int start = *SquareOf(black);
  Wait(3.5);
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White);
  const int end = *SquareOf(black);
  ASSERT_NE(end, start);
  EXPECT_EQ(board->LastComputerMove(), std::make_pair(start, end));
  EXPECT_EQ(FramedSquares(), (std::set<int>{start, end})) << "the square between is not framed";
}

TEST_F(LastMoveTest, ANewGameStartsWithoutAFrame) {
  StartDealt("ai");
  Run("tap-piece 21\ntap-square 29\n");
  Wait(1.8);
  ASSERT_EQ(FramedSquares().size(), 2u);
  Run("restart\n");
  EXPECT_TRUE(FramedSquares().empty());
  EXPECT_FALSE(board->LastComputerMove());
}

TEST_F(LastMoveTest, TwoPlayersSeeNoFrame) {
  StartDealt("pvp");
  Run("tap-piece 21\ntap-square 29\nwait 0.5\ntap-piece 42\ntap-square 34\nwait 0.5\n");
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White);
  EXPECT_FALSE(board->LastComputerMove());
  EXPECT_TRUE(FramedSquares().empty());
}

}  // namespace
