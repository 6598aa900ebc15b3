#include "src/game/game_controller.h"

#include "engine/core/log.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_record.h"
#include "src/game/game_rules_controller.h"
#include "src/game/game_statistics.h"
#include "src/game/undo_performer.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

void GameController::StartGame() {
  // A routine of the previous game must not go on moving pieces of a board that is gone.
  _moveCoroutine.Stop();
  UiViewController::Instance()->ResetUIView();
  BoardController::Instance()->Reset();
  _result = GameResult::None;
  UndoPerformer* undo = UndoPerformer::Instance();
  PuzzleController* puzzles = PuzzleController::Instance();
  const bool continued = _isContinue;
  // A continued game is played by the rules it was saved with, whatever the menu chose since.
  if (_isContinue) undo->LoadGame();
  auto core = std::make_shared<Core>();
  CheckersRulePtr rule = _isContinue ? SavedGameRule() : nullptr;
  // A puzzle is proven under the rules it was composed for; the menu's choice stays for the
  // other games.
  if (!rule && !_isContinue && Mode == GameMode::Puzzle) rule = PuzzleRule();
  if (!rule) rule = GameRulesController::Instance()->GetRule();
  // A copy: the custom rule set is rewritten in place by later menu choices, and a running
  // game keeps the rules it was started with.
  if (rule) core->GameRule = std::make_shared<CheckersRule>(*rule);
  CoreInstance = core;
  UiViewController::Instance()->ChangeRule(core->GameRule);
  IsGameStart = true;
  BoardController::Instance()->InitCurrentTurnObjects();

  if (_isContinue) {
    core->FirstTurnPlayer(CheckerColor::White);
    Mode = undo->StatesData.Type;
    const UserColor color =
        Mode == GameMode::Puzzle ? UserColor::White : undo->StatesData.CurrentUserColor;
    CurrentUserColor = color;
    BoardController::Instance()->SetColorPlayer(color);
    puzzles->IsPuzzleGameActive = Mode == GameMode::Puzzle;
    if (Mode == GameMode::Puzzle) {
      const int puzzleId = undo->StatesData.PuzzleRec ? undo->StatesData.PuzzleRec->PuzzleId : 0;
      puzzles->SetPuzzle(puzzleId);
      core->PassedMoves = undo->StatesData.PuzzleRec ? undo->StatesData.PuzzleRec->PassedMoves : 0;
      core->InitPassedMoveText();
    }
    // The draw rules go on from where the saved game left them.
    GameRecord::Instance()->ContinueWith(undo->StatesData.DrawRec);
    undo->Undo();
  } else {
    undo->DeleteLastGame();
    undo->ResetUndoStates();
    if (Mode == GameMode::Puzzle) {
      CurrentUserColor = UserColor::White;
      core->FirstTurnPlayer(CheckerColor::White);
      core->PrepareBoard(UserColor::White, puzzles->IsPuzzleGameActive, puzzles->CurrentPuzzle);
    } else {
      core->FirstTurnPlayer(CurrentUserColor == UserColor::White ? CheckerColor::White
                                                                 : CheckerColor::Black);
      core->PrepareBoard(CurrentUserColor, false, nullptr);
    }
  }
  StartNewGameEvent.Invoke();
  // The listeners give a game the level the menu holds, which is for new games: a continued
  // one goes on at its own.
  if (continued && undo->StatesData.Level) core->CurrentDifficult = *undo->StatesData.Level;
  _isRestart = false;
}

void GameController::ChangeGameResult(GameResult result) {
  if (_result == GameResult::None && result != GameResult::None && CoreInstance)
    GameStatistics::Record(Mode, CoreInstance->CurrentDifficult, result);
  _result = result;
}

CheckersRulePtr GameController::PuzzleRule() const {
  const std::string& label = PuzzleController::Instance()->CurrentPuzzleRules;
  GameRulesController* rules = GameRulesController::Instance();
  if (CheckersRulePtr rule = rules->ListedRuleNamed(label)) return rule;
  engine::Log::Error("The puzzle's rule set '" + label + "' is not listed; it is played by " +
                     DefaultPuzzleRules + " rules.");
  return rules->ListedRuleNamed(DefaultPuzzleRules);
}

CheckersRulePtr GameController::SavedGameRule() const {
  const std::shared_ptr<RuleRecord>& record = UndoPerformer::Instance()->StatesData.RuleRec;
  return record ? GameRulesController::Instance()->RuleOfRecord(*record) : nullptr;
}

void GameController::MovesAction() {
  if (!IsGameStart || !CoreInstance || CoreInstance->CurrentMoveColor() != CheckerColor::Black) {
    return;
  }
  if (Mode == GameMode::PlayerVsAI || Mode == GameMode::Puzzle) {
    if (CoreInstance->IsAiMove) return;
    _moveCoroutine.Stop();
    _moveCoroutine = StartRoutine(CoreInstance->BotMove());
  } else if (Mode == GameMode::PlayerVsPlayer) {
    if (CoreInstance->IsAiMove) return;
    _moveCoroutine.Stop();
    _moveCoroutine = StartRoutine(CoreInstance->SecondPlayerMove());
  }
}

void GameController::Restart() {
  _isRestart = true;
  IsGameStart = false;
  _moveCoroutine.Stop();
  BoardController::Instance()->Reset();
  UndoPerformer::Instance()->ResetUndoStates();
  StartGame();
}

void GameController::Continue() {
  _isContinue = true;
  StartGame();
  // The rebuild clears the flag; with no stored game there is none, and a flag left set would
  // make every later new game a continue with no board.
  _isContinue = false;
}

bool GameController::SaveRuleApplies() const {
  return CoreInstance && CoreInstance->IsUserMadeFirstMove && !CoreInstance->GameEnd;
}

bool GameController::ComputerToMove() const {
  return (Mode == GameMode::PlayerVsAI || Mode == GameMode::Puzzle) &&
         CoreInstance->CurrentMoveColor() == CheckerColor::Black;
}

void GameController::GoingAway() {
  if (!SaveRuleApplies()) return;
  // A snapshot does not record the side to move, and a continued game starts with the user.
  // So while the computer is to move no snapshot is taken: the store already ends with the
  // position before the user's last step, which continues as a legal position.
  if (ComputerToMove()) return;
  UndoPerformer::Instance()->AddAwayState();
}

void GameController::ComingBack() {
  if (!SaveRuleApplies()) return;
  UndoPerformer::Instance()->DropAwayState();
}

void GameController::OnApplicationPause(bool paused) {
  if (paused) {
    GoingAway();
  } else {
    ComingBack();
  }
}

void GameController::OnApplicationFocus(bool focused) {
  if (focused) {
    ComingBack();
  } else {
    GoingAway();
  }
}

}  // namespace Checkers
