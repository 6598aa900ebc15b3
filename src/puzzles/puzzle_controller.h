#pragma once
// Everything about puzzles outside the board: loads the puzzle file, keeps each puzzle's
// status in the settings store, starts a chosen puzzle, and after a win unlocks the next
// locked puzzle and grades the win against the puzzle's optimal move count.
#include <memory>
#include <string>

#include "src/game/singleton.h"
#include "src/puzzles/puzzle_format.h"
#include "src/puzzles/puzzle_progress.h"
#include "src/rules/core_collaborators.h"
#include "src/rules/puzzle.h"

namespace Checkers {

// The puzzle menu, told when an item's status changes.
class IPuzzleMenu {
 public:
  virtual ~IPuzzleMenu() = default;
  virtual void UpdatePuzzleItemStatus(int itemId, const PuzzleResult* result) = 0;
};

class PuzzleController : public Singleton<PuzzleController>, public IPuzzleProgress {
 public:
  static constexpr const char* ProgressKey = "PuzzleProgress";
  static constexpr const char* RejectedProgressKey = "PuzzleProgress.Rejected";

  bool IsPuzzleGameActive = false;
  PuzzleData Data;
  PuzzlePtr CurrentPuzzle;
  // The label of the rule set the current puzzle is played by.
  std::string CurrentPuzzleRules = DefaultPuzzleRules;
  // The current puzzle's title, empty when it has none.
  std::string CurrentPuzzleTitle;
  std::string PuzzlesFileName = "Puzzles";
  std::string PuzzlesTestFileName = "PuzzlesTest";
  bool IsTestMode = false;
  bool OpenAllPuzzles = false;
  int OpenedPuzzlesAtStartAmount = 0;
  IPuzzleMenu* Menu = nullptr;  // set by the scene once the menu exists

  const std::string& FileName() const { return IsTestMode ? PuzzlesTestFileName : PuzzlesFileName; }
  // False when no puzzle file could be read: puzzle play is then unavailable.
  bool PuzzlesLoaded() const { return _loaded; }
  const PuzzleProgress& Progress() const { return _progress; }

  void GetPuzzlles();
  PuzzleProgress GetProgress();
  void InitProgresses();
  void SaveProgress();
  void ClearProgress();

  PuzzleResult* GetPuzzleResultById(int id);
  const PuzzleFormat* GetPuzzleFormatById(int id) const;
  bool IsHasNotOpenedPuzzles() const;

  PuzzleResult* UpdatePuzzleResultById(int id, PuzzleStatus newStatus);
  void UpdatePuzzleStatus(int passedMoves, int optimalMoves) override;
  void OpenNextPuzzle() override;

  void StartPuzzle(const PuzzleFormat& puzzleFormat);
  void StartNextPuzzle();
  // The puzzle StartNextPuzzle would start is open to play.
  bool IsNextPuzzleOpen() const;
  // The progress record has the puzzle open to play.
  bool IsPuzzleOpen(int puzzleId) const;
  // "Puzzle 12: Quiet move": the current puzzle's number in the menu and its title; only the
  // title for a puzzle the file does not hold, empty without a puzzle.
  std::string CurrentPuzzleCaption() const;
  void SetPuzzle(int puzzleId);
  void SetPuzzle(const PuzzleFormat& puzzleFormat);
  void EnablePuzzleState() { IsPuzzleGameActive = true; }
  void DisablePuzzleState() { IsPuzzleGameActive = false; }
  void SetPuzzleState(bool state) { IsPuzzleGameActive = state; }

  bool PuzzleGameActive() const override { return IsPuzzleGameActive; }
  int CurrentPuzzleOptimalMoves() const override {
    return CurrentPuzzle ? CurrentPuzzle->OptimalMoves : 0;
  }

 private:
  void RefreshMenuItem(int id, const PuzzleResult* result);
  bool MatchProgressToFile();
  void TakeCurrent(const PuzzleFormat* format);
  bool _loaded = false;
  bool _hasProgress = false;
  PuzzleProgress _progress;
  const std::string _progressKey = ProgressKey;
  const std::string _levelProggressNotFoundDebug =
      "Can not find result of Puzzle with this id {0}.";
};

}  // namespace Checkers
