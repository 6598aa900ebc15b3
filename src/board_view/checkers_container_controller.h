#pragma once
// Hides and shows all pieces still on the board in a wave that runs across the diagonals:
// hiding starts from the corner (0, 0), showing from the corner (7, 7). The menu uses it when
// it opens and closes over a game; the I and O keys start the waves by hand.
#include <vector>

#include "engine/input/input.h"
#include "src/board_view/checker_visual.h"

namespace Checkers {

class CheckersContainerController : public engine::Component {
 public:
  // Given by the scene that builds the board: the pauses between two diagonals of a wave and
  // the piece views the waves consider.
  void SetStepTimes(float showStepTime, float hideStepTime) {
    _showStepTime = showStepTime;
    _hideStepTime = hideStepTime;
  }
  void AddChecker(CheckerVisual* view) { _checkers.push_back(view); }

  bool IsContainerActive() const { return _isContainerActive; }
  bool IsAnimationActive() const { return _isAnimationActive; }
  void Show(float time);
  void Hide(float time);
  void Show() { Show(_testShowStepTime); }
  void Hide() { Hide(_testHideStepTime); }
  void SetContainerActive() { _isContainerActive = true; }
  // For a new game: stops any wave and fade under way, whatever the state, and shows the
  // game's pieces in this call.
  void ShowAtOnce();

  engine::Routine ShowRoutine(float time = 0.0f);
  engine::Routine HideRoutine(float time = 0.0f);

 protected:
  void Update() override;

 private:
  float _showStepTime = 0.05f;
  float _hideStepTime = 0.05f;
  std::vector<CheckerVisual*> _checkers;
  float _testShowStepTime = 1.0f;
  float _testHideStepTime = 1.0f;
  engine::Key _showKeycode = engine::Key::I;
  engine::Key _hideKeycode = engine::Key::O;
  bool _isContainerActive = false;
  bool _isAnimationActive = false;

  // The views of the pieces of the current game that are not captured, ordered by diagonal
  // (X + Y of the square): highest first for a show wave, lowest first for a hide wave.
  struct WaveStep {
    CheckerVisual* View;
    int Weight;
  };
  std::vector<WaveStep> WaveOrder(bool highestFirst) const;
  engine::Routine Wave(bool show, float time);

  engine::RoutineHandle _showRoutine;
  engine::RoutineHandle _hideRoutine;
};

}  // namespace Checkers
