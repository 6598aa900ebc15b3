#pragma once
// Owns the game in progress: makes one rules engine per game, starts new, restarted and
// continued games, starts the routine that plays Black whenever Black is to move, and keeps
// the unfinished game across the application going to the background and coming back.
#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "src/game/singleton.h"
#include "src/rules/core.h"
#include "src/rules/core_collaborators.h"

namespace Checkers {

class BoardController;
class UiViewController;

class GameController : public Singleton<GameController>, public IGameControl {
 public:
  engine::Event<> StartNewGameEvent;
  BoardController* BoardViewCompoennt = nullptr;
  UiViewController* UiViewComponent = nullptr;
  bool IsGameStart = false;
  UserColor CurrentUserColor = UserColor::White;
  CorePtr CoreInstance;
  engine::RoutineHandle _moveCoroutine;
  GameMode Mode = GameMode::PlayerVsAI;

  GameResult Result() const { return _result; }
  void Result(GameResult result) { _result = result; }
  bool IsContinue() const override { return _isContinue; }
  void IsContinue(bool value) override { _isContinue = value; }
  bool IsRestart() const { return _isRestart; }
  void IsRestart(bool value) { _isRestart = value; }

  void StartGame();
  void Restart();
  void Continue();
  void ChooseMode(GameMode mode) { Mode = mode; }
  // Counts the game in the statistics as it ends.
  void ChangeGameResult(GameResult result) override;
  GameMode CurrentGameMode() const override { return Mode; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 protected:
  void Update() override { MovesAction(); }

 private:
  void MovesAction();
  // The rule set of the loaded saved game, or none when it records none.
  CheckersRulePtr SavedGameRule() const;
  // The listed rule set the current puzzle names (American when it names none listed).
  CheckersRulePtr PuzzleRule() const;
  bool SaveRuleApplies() const;
  bool ComputerToMove() const;
  void GoingAway();
  void ComingBack();

  GameResult _result = GameResult::None;
  bool _isContinue = false;
  bool _isRestart = false;
};

}  // namespace Checkers
