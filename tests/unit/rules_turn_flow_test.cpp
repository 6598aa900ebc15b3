#include <gtest/gtest.h>

#include "tests/unit/rules_fakes.h"

using namespace rules_test;

namespace {

using DM = DiagonalMoves;
using LR = ContinueBeatAfterLastRowAchieve;

CheckersRulePtr Rule(DM diagonal, LR lastRow) {
  return MakeRule(diagonal, Beating::RequiredBeatAnything,
                  SimpleCheckersBackBeating::CanNotBeatBack, lastRow);
}

// Chooses the piece as a tap would, then taps the square.
void Play(Core& core, const std::string& from, const std::string& to) {
  core.FindAvailableSquares(Piece(from));
  core.TryToMoveChecker(Sq(to));
}

std::string OfferedNames(const Core& core) {
  std::string s;
  for (const SquarePtr& sq : core.AllAvailableSquares())
    s += (s.empty() ? "" : ",") + BoardNotation::SquareName(sq->Position);
  return s;
}

}  // namespace

TEST(RulesTurnFlow, AManReachingItsLastRowByAPlainMoveIsCrownedUnderEveryRule) {
  for (LR lastRow : {LR::CanNotBeat, LR::CanBeatLikeSimpleChecker, LR::CanBeatLikeCrownedChecker}) {
    RecordingCollaborators fake;
    auto core = CoreOn("W:Wc7:Bh4", Rule(DM::NoDiagonalMoves, lastRow), fake.All());
    fake.Calls.clear();
    Play(*core, "c7", "d8");
    CheckerPtr piece = core->GetChecker(Piece("c7"));
    EXPECT_TRUE(piece->IsSuperChecker) << static_cast<int>(lastRow);
    EXPECT_EQ(fake.Count("Sound(SuperChecker)"), 1) << static_cast<int>(lastRow);
    EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
  }
}

TEST(RulesTurnFlow, ACaptureOntoTheLastRowFollowsBothLastRowAndDiagonalRules) {
  // b6 takes c7 and lands on d8; from there e7 can be taken towards f6, by a man capturing
  // backward from its last row or by a king.
  struct Case {
    DM diagonal;
    LR lastRow;
    bool crownedOnArrival;
    std::string goesOnTo;  // landing squares offered next, "" when the turn passes
    bool crownedAtTheEnd;
  };
  const Case cases[] = {
      {DM::NoDiagonalMoves, LR::CanNotBeat, true, "", true},
      {DM::DiagonalMoves, LR::CanNotBeat, true, "", true},
      {DM::DiagonalMovesStopAfterBeating, LR::CanNotBeat, true, "", true},
      {DM::NoDiagonalMoves, LR::CanBeatLikeSimpleChecker, false, "f6", false},
      {DM::DiagonalMoves, LR::CanBeatLikeSimpleChecker, false, "f6", false},
      {DM::DiagonalMovesStopAfterBeating, LR::CanBeatLikeSimpleChecker, false, "f6", false},
      {DM::NoDiagonalMoves, LR::CanBeatLikeCrownedChecker, true, "f6", true},
      {DM::DiagonalMoves, LR::CanBeatLikeCrownedChecker, true, "f6,g5,h4", true},
      {DM::DiagonalMovesStopAfterBeating, LR::CanBeatLikeCrownedChecker, true, "", true},
  };
  for (const Case& c : cases) {
    std::string label = std::to_string(static_cast<int>(c.diagonal)) + "/" +
                        std::to_string(static_cast<int>(c.lastRow));
    auto core = CoreOn("W:Wb6:Bc7,e7,a7", Rule(c.diagonal, c.lastRow));
    CheckerPtr man = core->GetChecker(Piece("b6"));
    Play(*core, "b6", "d8");
    EXPECT_TRUE(core->GetChecker(Piece("c7"))->IsBeat) << label;
    EXPECT_EQ(man->IsSuperChecker, c.crownedOnArrival) << label;
    EXPECT_EQ(OfferedNames(*core), c.goesOnTo) << label;
    EXPECT_EQ(core->CurrentMoveColor(),
              c.goesOnTo.empty() ? CheckerColor::Black : CheckerColor::White)
        << label;
    EXPECT_EQ(core->IsBeatProcessActive, !c.goesOnTo.empty()) << label;
    if (c.goesOnTo.empty()) continue;
    core->TryToMoveChecker(Sq("f6"));
    EXPECT_TRUE(core->GetChecker(Piece("e7"))->IsBeat) << label;
    EXPECT_EQ(man->IsSuperChecker, c.crownedAtTheEnd) << label;
    EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black) << label;
  }
}

TEST(RulesTurnFlow, AManPassingItsLastRowIsCrownedOnlyWhenItsChainEndsThere) {
  auto core = CoreOn("W:Wb6:Bc7,e7,g7,a1", Rule(DM::NoDiagonalMoves, LR::CanBeatLikeSimpleChecker));
  CheckerPtr man = core->GetChecker(Piece("b6"));
  Play(*core, "b6", "d8");
  EXPECT_FALSE(man->IsSuperChecker);
  EXPECT_EQ(OfferedNames(*core), "f6");  // backward, as a man on its last row
  core->TryToMoveChecker(Sq("f6"));
  EXPECT_FALSE(man->IsSuperChecker);
  EXPECT_EQ(OfferedNames(*core), "h8");
  core->TryToMoveChecker(Sq("h8"));
  EXPECT_TRUE(man->IsSuperChecker);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
}

TEST(RulesTurnFlow, AKingStopsAfterItsCaptureOnlyUnderStopAfterBeating) {
  for (DM diagonal : {DM::DiagonalMoves, DM::DiagonalMovesStopAfterBeating}) {
    auto core = CoreOn("W:WKa1:Bb2,d4,h8", Rule(diagonal, LR::CanNotBeat));
    Play(*core, "a1", "c3");
    bool stops = diagonal == DM::DiagonalMovesStopAfterBeating;
    EXPECT_EQ(core->CurrentMoveColor(), stops ? CheckerColor::Black : CheckerColor::White);
    EXPECT_EQ(OfferedNames(*core), stops ? "" : "e5,f6,g7");
  }
}

TEST(RulesTurnFlow, CompulsoryCaptureRefusesAPlainStepThatOptionalCaptureAllows) {
  for (Beating beating : {Beating::RequiredBeatAnything, Beating::NotRequired}) {
    auto rule = MakeRule(DM::NoDiagonalMoves, beating, SimpleCheckersBackBeating::CanNotBeatBack,
                         LR::CanNotBeat);
    auto core = CoreOn("W:Wc3,g3:Bd4,h8", rule);
    Play(*core, "g3", "h4");
    bool optional = beating == Beating::NotRequired;
    EXPECT_EQ(core->GetSquare(Sq("h4"))->HasChecker(), optional);
    EXPECT_EQ(core->CurrentMoveColor(), optional ? CheckerColor::Black : CheckerColor::White);
  }
}

TEST(RulesTurnFlow, OnceAChainHasBegunOnlyLandingSquaresAreOfferedEvenUnderOptionalCapture) {
  auto rule = MakeRule(DM::NoDiagonalMoves, Beating::NotRequired,
                       SimpleCheckersBackBeating::CanNotBeatBack, LR::CanNotBeat);
  auto core = CoreOn("W:Wa1:Bb2,d4,h8", rule);
  EXPECT_EQ(Offered(*core, "a1"), "c3");  // b2 blocks the only forward square
  core->TryToMoveChecker(Sq("c3"));
  EXPECT_EQ(OfferedNames(*core), "e5");  // not b4 nor d4-side plain squares
}

TEST(RulesTurnFlow, AKingMovesAndCapturesFarAlongADiagonal) {
  auto core = CoreOn("W:WKb2:Bf6,a7", Russian());
  Play(*core, "b2", "h8");
  EXPECT_TRUE(core->GetChecker(Piece("f6"))->IsBeat);
  EXPECT_EQ(core->GetSquare(Sq("h8"))->Checker->Id, Piece("b2"));
  auto quiet = CoreOn("W:WKb2:Ba7", Russian());
  Play(*quiet, "b2", "g7");
  EXPECT_EQ(quiet->GetSquare(Sq("g7"))->Checker->Id, Piece("b2"));
  EXPECT_EQ(quiet->CurrentMoveColor(), CheckerColor::Black);
}

TEST(RulesTurnFlow, ACaptureStepTellsUndoTheViewAndTheHudInOrder) {
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wc3:Bd4,h8", American(), fake.All());
  core->FindAvailableSquares(Piece("c3"));
  fake.Calls.clear();
  core->TryToMoveChecker(Sq("e5"));
  EXPECT_EQ(fake.Calls,
            (std::vector<std::string>{
                "ResetUndoStates", "DeleteLastGame", "AddUndoState", "SaveGame",
                "ActivateUndoButton", "OnRemoveChecker(28)", "UpdateGameScore(1,1)",
                "OnMoveChecker(19->36)", "ResetCheckersChoosing", "UnmarkSquares(36)",
                "ChangeCurrentTurnImage", "ActivateUndoButton", "ShowAvailableForMoveCheckers"}));
  EXPECT_TRUE(core->IsUserMove);
  EXPECT_TRUE(core->IsUserMadeFirstMove);
  core->SetUserMoveState(false);
  EXPECT_FALSE(core->IsUserMove);
}

TEST(RulesTurnFlow, TakingTheLastBlackPieceWinsWithinTheMoveAndPassesTheTurn) {
  RecordingCollaborators fake;
  fake.PuzzleActive = true;
  auto core = CoreOn("W:Wc3:Bd4", American(), fake.All());
  Play(*core, "c3", "e5");
  EXPECT_TRUE(core->GameEnd);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
  EXPECT_TRUE(core->AllAvailableSquares().empty());
  EXPECT_EQ(fake.Only({"ChangeGameResult", "ShowGameResultAction", "Sound(Win)", "OpenNextPuzzle",
                       "UpdatePuzzleStatus"}),
            (std::vector<std::string>{"ChangeGameResult(1)", "ShowGameResultAction(1)",
                                      "Sound(Win)", "OpenNextPuzzle", "UpdatePuzzleStatus(1,3)"}));
}

TEST(RulesTurnFlow, APuzzleChainOfThreeCapturesCountsThreeMovesAndThreeSnapshots) {
  RecordingCollaborators fake;
  fake.PuzzleActive = true;
  auto core = CoreOn("W:Wa1:Bb2,d4,f6,h8", American(), fake.All());
  Play(*core, "a1", "c3");
  core->TryToMoveChecker(Sq("e5"));
  core->TryToMoveChecker(Sq("g7"));
  EXPECT_EQ(core->PassedMoves, 3);
  EXPECT_EQ(fake.Count("AddUndoState"), 3);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
}

TEST(RulesTurnFlow, AStepToASquareNotOfferedChangesNothing) {
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wc3:Bh8", American(), fake.All());
  core->FindAvailableSquares(Piece("c3"));
  fake.Calls.clear();
  core->TryToMoveChecker(Sq("c5"));
  core->TryToMoveChecker(Sq("e3"), Piece("c3"));
  core->TryToMoveChecker(99);
  EXPECT_TRUE(fake.Calls.empty());
  EXPECT_FALSE(core->IsUserMove);
  EXPECT_EQ(core->GetSquare(Sq("c3"))->Checker->Id, Piece("c3"));
}

TEST(RulesTurnFlow, RepeatingTheLastStepAfterAnUndoAsksTheComputerToRepeatToo) {
  auto core = CoreOn("W:Wc3:Bh8", American());
  PositionRecord before = Record(*core);
  Play(*core, "c3", "d4");
  EXPECT_FALSE(core->IsNeedRepeatMoveByAI);
  core->PrepareBoardAction(before.Grid, before.Pieces);  // the undo
  core->FirstTurnPlayer(CheckerColor::White);
  Play(*core, "c3", "d4");
  EXPECT_TRUE(core->IsNeedRepeatMoveByAI);
}

TEST(RulesTurnFlow, AfterAnUndoInTheMiddleOfAChainItsNextSquareIsNeitherOfferedNorPlayable) {
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wa1,c3:Bb8,d4,f6,h8", American(), fake.All());
  PositionRecord before = Record(*core);
  Play(*core, "c3", "e5");
  ASSERT_EQ(Ids(core->AllAvailableSquares()), std::to_string(Sq("g7")));
  fake.Calls.clear();
  // The undo as the history performs it: the board, then the flags of the snapshot.
  core->PrepareBoardAction(before.Grid, before.Pieces);
  core->IsBeatProcessActive = false;
  core->SetCurrentChecker(Piece("c3"));
  EXPECT_EQ(fake.Calls.front(), "UnmarkSquares(" + std::to_string(Sq("g7")) + ")");
  EXPECT_TRUE(core->AllAvailableSquares().empty());
  core->TryToMoveChecker(Sq("g7"));
  core->TryToMoveChecker(Sq("g7"), Piece("c3"));
  EXPECT_EQ(core->GetSquare(Sq("c3"))->Checker->Id, Piece("c3"));
  EXPECT_FALSE(core->GetSquare(Sq("g7"))->HasChecker());
  EXPECT_FALSE(core->GetChecker(Piece("d4"))->IsBeat);
  // The capture it must make is still there.
  Play(*core, "c3", "e5");
  EXPECT_TRUE(core->GetChecker(Piece("d4"))->IsBeat);
}

TEST(RulesTurnFlow, ASquareOfferedToOnePieceCannotBeUsedByAnother) {
  auto core = CoreOn("W:Wa1,c3:Bh8", American());
  core->FindAvailableSquares(Piece("c3"));
  ASSERT_EQ(Ids(core->AllAvailableSquares()),
            std::to_string(Sq("b4")) + "," + std::to_string(Sq("d4")));
  core->TryToMoveChecker(Sq("b4"), Piece("a1"));
  EXPECT_EQ(core->GetSquare(Sq("a1"))->Checker->Id, Piece("a1"));
  EXPECT_FALSE(core->GetSquare(Sq("b4"))->HasChecker());
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::White);
}

TEST(RulesTurnFlow, AChainIsNotCutByTheOpponentBeingBlockedAndEndsWhenItHasNoMoveLeft) {
  // After e3xg5 Black's king on a1 and man on f6 are boxed in, but Black is not to move: the
  // chain goes on to e7, and only then, with Black to move and stuck, is the game won.
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wb2,c3,d4,e3,e5,h4:BKa1,f4,f6", American(), fake.All());
  Play(*core, "e3", "g5");
  EXPECT_FALSE(core->GameEnd);
  EXPECT_EQ(Ids(core->AllAvailableSquares()), std::to_string(Sq("e7")));
  core->TryToMoveChecker(Sq("e7"));
  EXPECT_TRUE(core->GetChecker(Piece("f6"))->IsBeat);
  EXPECT_TRUE(core->GameEnd);
  EXPECT_TRUE(fake.Has("ChangeGameResult(1)"));
}

TEST(RulesTurnFlow, OnceTheGameIsOverNothingIsOfferedOrCarriedOut) {
  RecordingCollaborators fake;
  auto core = CoreOn("W:Wa1,c3:Bb8,d4,f6,h8", American(), fake.All());
  Play(*core, "c3", "e5");
  ASSERT_FALSE(core->AllAvailableSquares().empty());
  core->OccurGameEndActions(GameResult::Won);
  EXPECT_TRUE(core->AllAvailableSquares().empty());
  EXPECT_EQ(core->GetCurrentChecker(), nullptr);
  core->TryToMoveChecker(Sq("g7"), Piece("c3"));
  EXPECT_FALSE(core->GetChecker(Piece("f6"))->IsBeat);
}

TEST(RulesTurnFlow, ATapCannotCarryOutTheComputersPendingCapture) {
  // Between two steps of the computer's chain its landing squares stay offered; only its own
  // routine (which names the piece) may use them. A second person playing Black by taps may.
  for (GameMode mode : {GameMode::PlayerVsAI, GameMode::Puzzle, GameMode::PlayerVsPlayer}) {
    RecordingCollaborators fake;
    fake.Mode = mode;
    auto core = CoreOn("B:Wc3,e5,h2:Bf6", American(), fake.All());
    core->SetCurrentChecker(Piece("f6"));
    core->FindAvailableSquares(Piece("f6"));
    core->TryToMoveChecker(Sq("d4"), Piece("f6"));
    ASSERT_TRUE(core->IsBeatProcessActive);
    ASSERT_EQ(Ids(core->AllAvailableSquares()), std::to_string(Sq("b2")));
    core->TryToMoveChecker(Sq("b2"));
    bool tapAllowed = mode == GameMode::PlayerVsPlayer;
    EXPECT_EQ(core->GetChecker(Piece("c3"))->IsBeat, tapAllowed) << static_cast<int>(mode);
    EXPECT_EQ(core->GetSquare(Sq("d4"))->HasChecker(), !tapAllowed) << static_cast<int>(mode);
  }
}
