#pragma once
// The line of text over the board that says whose turn it is: the user's, the computer's, or in
// a two-player game which colour moves. A tap on a piece that may not move while a capture is
// compulsory says so for a moment instead. Empty when no game runs or the game has ended.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routines/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace Checkers {

class BoardController;
class GameController;

class TurnBanner : public engine::Component {
 public:
  static constexpr float CaptureNoticeSeconds = 1.5f;
  static constexpr const char* YourTurnText = "Your turn";
  static constexpr const char* ComputerThinkingText = "Computer is thinking…";
  static constexpr const char* WhiteToMoveText = "White to move";
  static constexpr const char* BlackToMoveText = "Black to move";
  static constexpr const char* MustCaptureText = "You must capture";

  engine::UiText* Text = nullptr;
  // The backing behind the text, shown only while there is text.
  engine::UiImage* Plate = nullptr;

  // The turn text for the game as it stands; empty when none runs or it is over.
  static std::string TurnText(const GameController& game, const BoardController& board);

 protected:
  void Start() override;
  void Update() override { Refresh(); }
  void OnDestroy() override;

 private:
  void OnCheckerTapped(int checkerId);
  void Refresh();
  engine::Routine NoticeRoutine();

  engine::ObjectRef<BoardController> _board;
  int _tapListener = 0;
  bool _noticeShown = false;
  // The turn the notice was given in; a new turn drops it.
  std::string _noticeTurn;
  engine::RoutineHandle _notice;
};

}  // namespace Checkers
