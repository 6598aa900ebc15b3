#pragma once
// Forwards taps on pieces and squares to the rules engine and keeps what the board shows:
// which pieces are highlighted, which one is chosen, which squares are marked. The timing of
// the deal, the undo glide and the move follows the board's animations, so the rules engine
// sees the same flags at the same moments whether or not the board is drawn.
#include <map>
#include <set>
#include <vector>

#include "src/game/singleton.h"
#include "src/rules/core_collaborators.h"

namespace Checkers {

class GameController;
class Core;

class BoardController : public Singleton<BoardController>, public IBoardView {
 public:
  static constexpr float MoveDuration = 0.4f;
  static constexpr float DealStepTime = 0.1f;

  GameController* GameControllerComponent = nullptr;

  void InitColor() {}
  void SetColorPlayer(UserColor userColor);
  void Reset() {
    _blackRemoveStackPosition = 0.0f;
    _whiteRemoveStackPosition = 0.0f;
  }
  void InitCheckersStacks() { Reset(); }
  void InitCurrentTurnObjects() { ChangeCurrentTurnImage(); }

  void OnBoardPrepared(const std::vector<SquarePtr>& squaresInitialPositions,
                       const std::vector<CheckerPtr>& checkersInitialPositions, bool undo) override;
  void OnCheckerClicked(int id);
  void OnSquareClicked(int squareId);

  void ChooseChecker(int id) override;
  void ResetCheckersChoosing() override;
  void ShowAvailableForMoveCheckers() override;
  void MarkSquares(const std::vector<SquarePtr>& availableSquares) override;
  void UnmarkSquares(const std::vector<SquarePtr>& availableSquares) override;
  void SetCrownChecker(const CheckerPtr& checker) override;
  void ChangeCurrentTurnImage() override {}
  void OnMoveChecker(const CheckerPtr& checker) override;
  void OnRemoveChecker(const CheckerPtr& checker) override;
  void ShakeChecker(const CheckerPtr& checker) override;

  bool IsBoardPreparing() const { return _isBoardPreparing; }
  const std::set<int>& HighlightedCheckers() const { return _highlighted; }
  int ChosenChecker() const { return _chosen; }
  const std::set<int>& MarkedSquares() const { return _marked; }
  UserColor ChoosenCheckerColor() const { return _choosenCheckerColor; }

 private:
  engine::Routine StartAnimation(std::vector<CheckerPtr> checkers);
  engine::Routine UndoAnimation(std::vector<CheckerPtr> checkers);
  engine::Routine MoveAnimation(int checkerId);
  void FinishPreparation();
  Core* CurrentCore() const;

  UserColor _choosenCheckerColor = UserColor::White;
  bool _isBoardPreparing = false;
  float _blackRemoveStackPosition = 0.0f;
  float _whiteRemoveStackPosition = 0.0f;
  std::set<int> _highlighted;
  int _chosen = 0;
  std::set<int> _marked;
  std::map<int, engine::RoutineHandle> _moves;
};

}  // namespace Checkers
