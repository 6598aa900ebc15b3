#pragma once
// What the rules engine asks of the rest of the game, one narrow interface per collaborator
// with exactly the calls Core makes. Core reaches them through a CoreCollaborators value: a
// null pointer means the collaborator is absent and its calls are skipped, so Core runs in
// tests and tools without a scene. The scene fills CoreCollaborators::Default() once; every
// Core made with the default constructor copies it. Pointers must outlive the Cores using them.
// Nothing here knows the game: the rules library depends on the engine's core alone.
#include <memory>
#include <vector>

#include "engine/routines/routine.h"
#include "src/rules/ai_difficulty.h"
#include "src/rules/board_grid.h"
#include "src/rules/checker.h"
#include "src/rules/game_enums.h"
#include "src/rules/ordered_id_map.h"
#include "src/rules/square.h"

namespace Checkers {

// The board view controller: places, highlights and animates the views.
class IBoardView {
 public:
  virtual ~IBoardView() = default;
  virtual void OnBoardPrepared(const std::vector<SquarePtr>& squaresInitialPositions,
                               const std::vector<CheckerPtr>& checkersInitialPositions,
                               bool undo) = 0;
  virtual void ResetCheckersChoosing() = 0;
  virtual void ShowAvailableForMoveCheckers() = 0;
  virtual void MarkSquares(const std::vector<SquarePtr>& availableSquares) = 0;
  virtual void UnmarkSquares(const std::vector<SquarePtr>& availableSquares) = 0;
  virtual void ChooseChecker(int id) = 0;
  virtual void ShakeChecker(const CheckerPtr& checker) = 0;
  virtual void OnRemoveChecker(const CheckerPtr& checker) = 0;
  virtual void OnMoveChecker(const CheckerPtr& checker) = 0;
  virtual void SetCrownChecker(const CheckerPtr& checker) = 0;
  virtual void ChangeCurrentTurnImage() = 0;
};

// The HUD: remaining pieces and the end-of-game presentation.
class IGameHud {
 public:
  virtual ~IGameHud() = default;
  virtual void UpdateGameScore(int playerScoreValue, int enemyScoreValue) = 0;
  virtual void ShowGameResultAction(GameResult result) = 0;
};

// Same values as the sound component's AudioType, so an adapter converts by value.
enum class AudioType : int {
  Move = 0,
  Win = 1,
  Lose = 2,
  ClickButton = 3,
  Random = 4,
  SuperChecker = 5,
  Draw = 7
};

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  virtual void PlayOneShotAudio(AudioType type) = 0;
};

// The undo history, which is also the saved game.
class IUndoHistory {
 public:
  virtual ~IUndoHistory() = default;
  virtual void ResetUndoStates() = 0;
  virtual void DeleteLastGame() = 0;
  virtual void AddUndoState(const OrderedIdMap<SquarePtr>& squareStates,
                            const OrderedIdMap<CheckerPtr>& checkerStates,
                            const BoardGrid& boardSquares) = 0;
  virtual bool IsHasUndoState() const = 0;  // the history holds a snapshot
  virtual void SaveGame() = 0;
  virtual void ActivateUndoButton() = 0;
};

// Puzzle progress: grading and unlocking when a puzzle game ends won.
class IPuzzleProgress {
 public:
  virtual ~IPuzzleProgress() = default;
  virtual bool PuzzleGameActive() const = 0;          // the controller's IsPuzzleGameActive
  virtual int CurrentPuzzleOptimalMoves() const = 0;  // CurrentPuzzle.OptimalMoves
  virtual void OpenNextPuzzle() = 0;
  virtual void UpdatePuzzleStatus(int passedMoves, int optimalMoves) = 0;
};

// The game controller. Without one, Core behaves as in a two-player game (both sides move
// by the caller's hand), which is what tools and search want.
class IGameControl {
 public:
  virtual ~IGameControl() = default;
  virtual GameMode CurrentGameMode() const = 0;  // the controller's Mode
  virtual bool IsContinue() const = 0;
  virtual void IsContinue(bool value) = 0;
  virtual void ChangeGameResult(GameResult result) = 0;
};

class Core;

// Makes the computer opponent for one request of the computer's move routine; the opponent
// plays for the given rules engine.
class IOpponentFactory {
 public:
  virtual ~IOpponentFactory() = default;
  virtual std::unique_ptr<AiDifficulty> CreateOpponent(Difficulty difficulty, Core& core) = 0;
};

// Runs routines for Core, which is not a component (the scheduling utility in the game).
class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  virtual void StartIenumerator(engine::Routine routine) = 0;
};

// The tuning values Core reads, as the scene sets them.
class ITuningValues {
 public:
  virtual ~ITuningValues() = default;
  virtual float AIMoveTime() const = 0;  // seconds the computer waits before each step
};

struct CoreCollaborators {
  IBoardView* BoardView = nullptr;
  IGameHud* Hud = nullptr;
  ISoundEffects* Sound = nullptr;
  IUndoHistory* Undo = nullptr;
  IPuzzleProgress* Puzzles = nullptr;
  IGameControl* Game = nullptr;
  IOpponentFactory* Opponents = nullptr;
  IRoutineRunner* Routines = nullptr;
  ITuningValues* Tuning = nullptr;  // without one, the computer waits 1 second

  // Process-wide set-up taken by Core(). Starts empty; the scene fills it.
  static CoreCollaborators& Default();
};

}  // namespace Checkers
