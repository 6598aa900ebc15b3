#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/unit/rules_fakes.h"

using namespace rules_test;

namespace {

std::shared_ptr<Core> NewGame(bool reverse, RecordingCollaborators* fake = nullptr,
                              UserColor user = UserColor::White) {
  auto core = std::make_shared<Core>(fake ? fake->All() : CoreCollaborators{});
  core->GameRule = MakeRule(DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
                            SimpleCheckersBackBeating::CanNotBeatBack,
                            ContinueBeatAfterLastRowAchieve::CanNotBeat, reverse);
  core->PrepareBoard(user);
  return core;
}

std::vector<int> PieceIds(const Core& core) {
  std::vector<int> ids;
  for (const auto& [id, checker] : core.CheckersData()) ids.push_back(id);
  return ids;
}

std::vector<int> OccupiedSquares(const Core& core, CheckerColor color) {
  std::vector<int> ids;
  for (const auto& [id, square] : core.SquaresData()) {
    if (square->HasChecker() && square->Checker->Color == color) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

TEST(RulesSetup, ANewCoreStartsEmptyWithWhiteToMoveAndTheHardOpponent) {
  Core core(CoreCollaborators{});
  EXPECT_TRUE(core.SquaresData().empty());
  EXPECT_TRUE(core.CheckersData().empty());
  EXPECT_EQ(core.CurrentMoveColor(), CheckerColor::White);
  EXPECT_EQ(core.CurrentDifficult, Difficulty::Hard);
  EXPECT_FALSE(core.GameEnd);
  EXPECT_FALSE(core.IsUserMadeFirstMove);
  EXPECT_EQ(core.PassedMoves, 0);
  EXPECT_EQ(core.GetSquare(0), nullptr);
  EXPECT_EQ(core.GetSquareByPos(Position(0, 0)), nullptr);
}

TEST(RulesSetup, TheStartLayoutPutsTwelvePiecesASideOnTheBlackSquaresOfEitherColouring) {
  struct Case {
    bool reverse;
    std::vector<int> white;
    std::vector<int> black;
  };
  const Case cases[] = {
      {false,
       {0, 2, 4, 6, 9, 11, 13, 15, 16, 18, 20, 22},
       {41, 43, 45, 47, 48, 50, 52, 54, 57, 59, 61, 63}},
      {true,
       {1, 3, 5, 7, 8, 10, 12, 14, 17, 19, 21, 23},
       {40, 42, 44, 46, 49, 51, 53, 55, 56, 58, 60, 62}},
  };
  for (const Case& c : cases) {
    auto core = NewGame(c.reverse);
    EXPECT_EQ(OccupiedSquares(*core, CheckerColor::White), c.white);
    EXPECT_EQ(OccupiedSquares(*core, CheckerColor::Black), c.black);
    for (int id : c.white) EXPECT_EQ(core->GetSquare(id)->Checker->Id, id + 1);
    for (const auto& [id, square] : core->SquaresData()) {
      bool even = (square->Position.X + square->Position.Y) % 2 == 0;
      EXPECT_EQ(square->Color, even != c.reverse ? SquareColor::Black : SquareColor::White) << id;
      EXPECT_EQ(id, square->Position.X + 8 * square->Position.Y);
    }
  }
  auto plain = NewGame(false);
  EXPECT_EQ(plain->GetSquare(1)->Color, SquareColor::White);
  EXPECT_FALSE(plain->GetSquare(62)->HasChecker());
  auto reversed = NewGame(true);
  EXPECT_EQ(reversed->GetSquare(62)->Checker->Id, 63);
  EXPECT_EQ(reversed->GetSquare(0)->Color, SquareColor::White);
  EXPECT_FALSE(reversed->GetSquare(63)->HasChecker());
}

TEST(RulesSetup, MapsIterateSquaresColumnByColumnAndPiecesBlackDescendingThenWhiteAscending) {
  auto core = NewGame(false);
  std::vector<int> squareOrder;
  for (const auto& [id, square] : core->SquaresData()) squareOrder.push_back(id);
  ASSERT_EQ(squareOrder.size(), 64u);
  EXPECT_EQ((std::vector<int>(squareOrder.begin(), squareOrder.begin() + 9)),
            (std::vector<int>{0, 8, 16, 24, 32, 40, 48, 56, 1}));
  EXPECT_EQ(PieceIds(*core), (std::vector<int>{64, 62, 60, 58, 55, 53, 51, 49, 48, 46, 44, 42,
                                               1,  3,  5,  7,  10, 12, 14, 16, 17, 19, 21, 23}));
}

TEST(RulesSetup, TheUsersColourDoesNotChangeTheBoard) {
  auto asWhite = NewGame(false, nullptr, UserColor::White);
  auto asBlack = NewGame(false, nullptr, UserColor::Black);
  EXPECT_EQ(PieceIds(*asWhite), PieceIds(*asBlack));
  EXPECT_EQ(OccupiedSquares(*asWhite, CheckerColor::Black),
            OccupiedSquares(*asBlack, CheckerColor::Black));
}

TEST(RulesSetup, ANewGameTellsTheBoardViewAndTheHudInOrder) {
  RecordingCollaborators fake;
  auto core = NewGame(false, &fake);
  EXPECT_EQ(fake.Calls,
            (std::vector<std::string>{"OnBoardPrepared(64,24,false)", "UpdateGameScore(12,12)"}));
}

TEST(RulesSetup, LookupsByIdAndPositionAnswerNoneOutsideTheBoard) {
  auto core = NewGame(false);
  EXPECT_EQ(core->GetSquareByPos(Position(3, 4))->Id, 35);
  EXPECT_EQ(core->GetSquareByPos(Position(8, 0)), nullptr);
  EXPECT_EQ(core->GetSquareByPos(Position(-1, 3)), nullptr);
  EXPECT_EQ(core->GetSquare(64), nullptr);
  EXPECT_EQ(core->GetSquare(-1), nullptr);
  EXPECT_EQ(core->GetChecker(2), nullptr);
  EXPECT_EQ(core->GetChecker(64)->Color, CheckerColor::Black);
  EXPECT_TRUE(core->IsOnBoard(Position(7, 7)));
  EXPECT_FALSE(core->IsOnBoard(Position(7, 8)));
}

TEST(RulesSetup, APuzzleMirrorsColumnsUnlessReversedAndCrownsMenOnTheirLastRow) {
  struct Case {
    bool reverse;
    int squareId;
  };
  for (Case c : {Case{false, 31}, Case{true, 24}}) {
    RecordingCollaborators fake;
    auto core = std::make_shared<Core>(fake.All());
    core->GameRule = MakeRule(DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
                              SimpleCheckersBackBeating::CanNotBeatBack,
                              ContinueBeatAfterLastRowAchieve::CanNotBeat, c.reverse);
    core->PassedMoves = 5;
    auto puzzle = std::make_shared<Puzzle>();
    puzzle->WhitePositions = {Position(0, 3), Position(c.reverse ? 1 : 6, 7)};
    puzzle->BlackPositions = {Position(c.reverse ? 3 : 4, 4)};
    core->PrepareBoard(UserColor::Black, true, puzzle);
    EXPECT_EQ(core->GetSquare(c.squareId)->Checker->Id, c.squareId + 1);
    EXPECT_EQ(core->PassedMoves, 0);
    CheckerPtr onLastRow = core->GetChecker(1 + 8 * 7 + 1);
    ASSERT_NE(onLastRow, nullptr);
    EXPECT_TRUE(onLastRow->IsSuperChecker);
    EXPECT_FALSE(core->GetChecker(c.squareId + 1)->IsSuperChecker);
    EXPECT_EQ(fake.Calls,
              (std::vector<std::string>{"OnBoardPrepared(64,3,false)", "Sound(SuperChecker)",
                                        "SetCrownChecker(58)", "UpdateGameScore(2,1)"}));
  }
}

TEST(RulesSetup, NoPuzzleIsAnErrorAndTheEmptyBoardLosesAtOnce) {
  RecordingCollaborators fake;
  auto core = std::make_shared<Core>(fake.All());
  core->GameRule = American();
  engine::LogCapture log;
  core->PrepareBoard(UserColor::White, true, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle equals null!"));
  EXPECT_TRUE(core->SquaresData().empty());
  EXPECT_TRUE(core->GameEnd);
  EXPECT_TRUE(fake.Has("ChangeGameResult(2)"));
}

TEST(RulesSetup, APuzzleSquareOffTheBoardIsLoggedAndPlacesNothing) {
  auto core = std::make_shared<Core>(CoreCollaborators{});
  core->GameRule = American();
  auto puzzle = std::make_shared<Puzzle>();
  puzzle->WhitePositions = {Position(8, 2), Position(1, 1)};
  puzzle->BlackPositions = {Position(2, -1), Position(3, 5)};
  engine::LogCapture log;
  core->PrepareBoard(UserColor::White, true, puzzle);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_EQ(core->CheckersData().size(), 2u);
}

TEST(RulesSetup, RebuildingFromASnapshotKeepsCapturedPiecesOffTheirSquaresAndRecrownsTheRest) {
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wc3,Ke5:Bf6", American(), fake.All());
  BoardGrid grid;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) grid[x][y] = std::make_shared<Square>(*core->BoardSquares()[x][y]);
  }
  grid[5][5]->Checker = nullptr;  // f6 was taken before the snapshot
  std::vector<CheckerPositions> snapshot = {
      {Piece("c3"), Position(2, 2), false, false, CheckerColor::White},
      {Piece("e5"), Position(4, 4), false, true, CheckerColor::White},
      {Piece("f6"), Position(5, 5), true, false, CheckerColor::Black},
  };
  fake.Calls.clear();
  core->PrepareBoardAction(grid, snapshot);

  EXPECT_EQ(core->BoardSquares()[2][2],
            grid[2][2]);  // within a game the snapshot squares become live
  CheckerPtr captured = core->GetChecker(Piece("f6"));
  EXPECT_TRUE(captured->IsBeat);
  EXPECT_FALSE(core->GetSquare(Sq("f6"))->HasChecker());
  EXPECT_EQ(captured->Square, core->GetSquare(Sq("f6")));
  EXPECT_EQ(core->GetSquare(Sq("c3"))->Checker, core->GetChecker(Piece("c3")));
  EXPECT_EQ(fake.Calls,
            (std::vector<std::string>{
                "UnmarkSquares()", "OnBoardPrepared(64,3,true)", "SetCrownChecker(37)",
                "ResetCheckersChoosing", "UpdateGameScore(2,0)", "ChangeGameResult(1)",
                "ShowGameResultAction(1)", "DeleteLastGame", "ResetUndoStates", "Sound(Win)"}));
}

TEST(RulesSetup, RestoringKeepsAManOnItsLastRowInTheMiddleOfAChainAMan) {
  // Brazilian men capture on from their last row uncrowned; a snapshot taken there says so.
  auto brazilian = MakeRule(DiagonalMoves::DiagonalMoves, Beating::RequiredBeatMaximum,
                            SimpleCheckersBackBeating::CanBeatBack,
                            ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker);
  for (bool continuing : {false, true}) {
    RecordingCollaborators fake;
    auto core = CoreOn("W:Wb6:Bc7,e7,a3", brazilian, fake.All());
    core->FindAvailableSquares(Piece("b6"));
    core->TryToMoveChecker(Sq("d8"));
    ASSERT_TRUE(core->IsBeatProcessActive);
    ASSERT_FALSE(core->GetChecker(Piece("b6"))->IsSuperChecker);
    PositionRecord middle = Record(*core);
    fake.Calls.clear();
    fake.Continue = continuing;
    core->PrepareBoardAction(middle.Grid, middle.Pieces);
    EXPECT_FALSE(core->GetChecker(Piece("b6"))->IsSuperChecker) << continuing;
    EXPECT_FALSE(fake.Has("Sound(SuperChecker)")) << continuing;
    EXPECT_FALSE(fake.Has("SetCrownChecker(" + std::to_string(Piece("b6")) + ")")) << continuing;
  }
}

TEST(RulesSetup, ContinuingASavedGameBuildsFreshSquaresAndClearsTheContinueFlag) {
  RecordingCollaborators fake;
  fake.Continue = true;
  auto core = std::make_shared<Core>(fake.All());
  core->GameRule = American();
  BoardGrid readBack{};  // a saved game read back has no squares
  core->PrepareBoardAction(readBack,
                           {{Piece("a1"), Position(0, 0), false, false, CheckerColor::White},
                            {Piece("h8"), Position(7, 7), false, false, CheckerColor::Black}});
  EXPECT_FALSE(fake.Continue);
  EXPECT_EQ(core->SquaresData().size(), 64u);
  EXPECT_EQ(core->GetSquare(0)->Checker->Id, 1);
  EXPECT_EQ(core->GetSquare(63)->Color, SquareColor::Black);
  EXPECT_FALSE(core->GameEnd);
}
