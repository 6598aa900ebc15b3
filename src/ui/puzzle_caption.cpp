#include "src/ui/puzzle_caption.h"

#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_controller.h"

namespace Checkers {

std::string PuzzleCaption::CaptionText(const GameController& game,
                                       const PuzzleController& puzzles) {
  if (!game.IsGameStart || game.Mode != GameMode::Puzzle || !puzzles.IsPuzzleGameActive) return {};
  return puzzles.CurrentPuzzleCaption();
}

void PuzzleCaption::Refresh() {
  GameController* game = GameController::Instance();
  PuzzleController* puzzles = PuzzleController::Instance();
  if (!Text || !game || !puzzles) return;
  const std::string value = CaptionText(*game, *puzzles);
  if (Text->Value != value) Text->Value = value;
  if (Plate && Plate->Enabled() != !value.empty()) Plate->Enabled(!value.empty());
}

}  // namespace Checkers
