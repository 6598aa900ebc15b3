#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "src/game/coroutine_helper.h"
#include "tests/unit/rules_fakes.h"

using namespace rules_test;

namespace {

// Answers with a chosen step, or the first step offered, and remembers what it was asked.
class ScriptedOpponent final : public AiDifficulty {
 public:
  AiMovePtr Answer;  // none: the first offered step
  bool AnswerNothing = false;
  int Calls = 0;
  std::string Board;
  bool IsBeatProcess = false;
  bool IsNeedRepeat = false;
  int CurrentCheckerId = -1;
  bool Ready = true;  // false: still thinking
  int TurnsBegun = 0;

  void BeginTurn() override { ++TurnsBegun; }
  bool IsReady() const override { return Ready; }
  AiMovePtr GetMove(const AiBoardData& boardData, bool isBeatProcess, bool isNeedRepeatLastMove,
                    int currentCheckerWhichBeatId) override {
    ++Calls;
    Board.clear();
    for (const auto& [checker, squares] : boardData)
      Board += std::to_string(checker->Id) + ":" + Ids(squares) + " ";
    IsBeatProcess = isBeatProcess;
    IsNeedRepeat = isNeedRepeatLastMove;
    CurrentCheckerId = currentCheckerWhichBeatId;
    if (AnswerNothing) return nullptr;
    if (Answer) return Answer;
    return std::make_shared<AiMove>(boardData.front().first, boardData.front().second.front());
  }
};

class RulesRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.Opponent = opponent;
    helper = CoroutineHelper::Instance();
  }
  void Start(engine::Routine routine) { helper->StartIenumerator(std::move(routine)); }

  engine::Scene scene;
  RecordingCollaborators fake;
  std::shared_ptr<ScriptedOpponent> opponent = std::make_shared<ScriptedOpponent>();
  CoroutineHelper* helper = nullptr;
};

}  // namespace

TEST_F(RulesRoutines, TheComputerWaitsItsMoveTimeThenPlaysTheOpponentsStep) {
  auto core = CoreOn("B:Wc3:Bf6,h6", American(), fake.All());
  fake.Calls.clear();
  Start(core->BotMove());
  EXPECT_TRUE(core->IsAiMove);
  // The opponent is made at once, so a searching one thinks during the wait.
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"ActivateUndoButton", "CreateOpponent(Hard)"}));
  EXPECT_EQ(opponent->TurnsBegun, 1);
  scene.Step(0.9);
  EXPECT_EQ(opponent->Calls, 0);
  scene.Step(0.2);
  EXPECT_EQ(opponent->Calls, 1);
  EXPECT_EQ(opponent->Board, "46:36,38 48:38 ");  // table order: as laid out
  EXPECT_FALSE(opponent->IsBeatProcess);
  EXPECT_EQ(opponent->CurrentCheckerId, 0);
  EXPECT_FALSE(core->IsAiMove);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::White);
  EXPECT_EQ(core->GetSquare(Sq("e5"))->Checker->Id, Piece("f6"));
  // The first move of the game, even the computer's, starts the undo history afresh; the
  // computer's steps take no snapshot. Its move sounds where the board view glides it, not here.
  EXPECT_EQ(
      fake.Only({"CreateOpponent", "Sound(Move)", "ResetUndoStates", "DeleteLastGame",
                 "AddUndoState", "ActivateUndoButton"}),
      (std::vector<std::string>{"ActivateUndoButton", "CreateOpponent(Hard)", "ResetUndoStates",
                                "DeleteLastGame", "ActivateUndoButton", "ActivateUndoButton"}));
}

TEST_F(RulesRoutines, AnOpponentStillThinkingAfterTheWaitIsAskedOnlyOnceItIsReady) {
  auto core = CoreOn("B:Wc3:Bf6,h6", American(), fake.All());
  opponent->Ready = false;
  Start(core->BotMove());
  scene.Step(1.1);
  scene.Step(0.5);
  EXPECT_EQ(opponent->Calls, 0);
  EXPECT_TRUE(core->IsAiMove);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
  opponent->Ready = true;
  scene.Step(0.02);
  EXPECT_EQ(opponent->Calls, 1);
  EXPECT_EQ(opponent->TurnsBegun, 1);
  EXPECT_FALSE(core->IsAiMove);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::White);
}

TEST_F(RulesRoutines, TheComputersCaptureChainTakesOneRoutinePerStepAndKeepsToItsPiece) {
  auto core = CoreOn("B:Wc3,e5,h2:Bf6,a7", American(), fake.All());
  Start(core->BotMove());
  scene.Step(1.0);
  EXPECT_TRUE(opponent->IsBeatProcess);
  EXPECT_EQ(opponent->Board, "46:27 ");  // compulsory: only the capturing piece
  ASSERT_TRUE(core->IsBeatProcessActive);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
  EXPECT_FALSE(core->IsAiMove);
  Start(core->BotMove());
  scene.Step(1.0);
  EXPECT_EQ(opponent->CurrentCheckerId, 46);
  EXPECT_EQ(opponent->Board, "46:9 ");
  EXPECT_TRUE(core->GetChecker(Piece("c3"))->IsBeat);
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::White);
}

TEST_F(RulesRoutines, ARepeatedUserStepIsPassedOnAndNoAnswerIsLogged) {
  auto core = CoreOn("B:Wc3:Bf6", American(), fake.All());
  core->IsNeedRepeatMoveByAI = true;
  core->LastAiMoveData =
      std::make_shared<AiMove>(core->GetChecker(Piece("f6")), core->GetSquare(Sq("e5")));
  opponent->AnswerNothing = true;
  engine::LogCapture log;
  Start(core->BotMove());
  scene.Step(1.0);
  EXPECT_TRUE(opponent->IsNeedRepeat);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Has no move! for difficulty"));
  EXPECT_TRUE(core->IsNeedRepeatMoveByAI);  // cleared only once an answer comes
  EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
  EXPECT_FALSE(core->IsAiMove);
}

TEST_F(RulesRoutines, AStaleRepeatedAnswerIsCarriedOutByIds) {
  auto core = CoreOn("B:Wc3:Bf6", American(), fake.All());
  // An answer kept from before an undo names piece and square objects of the earlier board.
  auto oldPiece = std::make_shared<Checker>(Piece("f6"), nullptr, CheckerColor::Black);
  auto oldSquare = std::make_shared<Square>(Sq("g5"), Position(6, 4), SquareColor::Black);
  opponent->Answer = std::make_shared<AiMove>(oldPiece, oldSquare);
  Start(core->BotMove());
  scene.Step(1.0);
  EXPECT_EQ(core->GetSquare(Sq("g5"))->Checker, core->GetChecker(Piece("f6")));
  EXPECT_FALSE(core->IsNeedRepeatMoveByAI);
}

TEST_F(RulesRoutines, TheSecondPlayerRoutineWaitsForTheTurnToPass) {
  fake.Mode = GameMode::PlayerVsPlayer;
  auto core = CoreOn("B:Wc3:Bf6", American(), fake.All());
  core->IsBeatProcessActive = true;
  Start(core->SecondPlayerMove());
  EXPECT_TRUE(core->IsAiMove);
  EXPECT_FALSE(core->IsBeatProcessActive);
  scene.Step(0.5);
  EXPECT_TRUE(core->IsAiMove);
  core->FindAvailableSquares(Piece("f6"));
  core->TryToMoveChecker(Sq("e5"));
  scene.Step(0.016);
  EXPECT_FALSE(core->IsAiMove);
}

TEST_F(RulesRoutines, AfterTheEndBothRoutinesEndAtOnce) {
  auto core = CoreOn("B:Wc3:Bf6", American(), fake.All());
  core->GameEnd = true;
  fake.Calls.clear();
  Start(core->BotMove());
  Start(core->SecondPlayerMove());
  EXPECT_FALSE(core->IsAiMove);
  scene.Step(1.5);
  EXPECT_TRUE(fake.Calls.empty());
}

TEST_F(RulesRoutines, AGameReplacedWhileTheComputerWaitsIsNotPlayedOn) {
  auto core = CoreOn("B:Wc3:Bf6", American(), fake.All());
  Start(core->BotMove());
  Start(core->SecondPlayerMove());
  core.reset();  // a new game took its place
  scene.Step(1.0);
  scene.Step(0.1);
  EXPECT_EQ(opponent->Calls, 0);
}
