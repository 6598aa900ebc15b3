#pragma once
// The menu's Draw and Resign while a game runs. Against the computer the player offers a
// draw, which the computer accepts or declines by DrawOffer's rule for its level, and the
// player resigns. Two players on one device agree a draw between them, and the side to move
// resigns. A game that ends so ends as any other: the result panel, the sound, the saved game
// removed.
#include "src/game/singleton.h"
#include "src/rules/core.h"

namespace Checkers {

class GameEndChoices : public Singleton<GameEndChoices> {
 public:
  // A game against the computer or between two players is under way.
  bool IsOffered() const;
  // True when the game ended as a draw; false when the computer declined (or nothing runs).
  bool OfferDraw();
  void Resign();
  // The side that Resign gives up for: the user's (White) against the computer, otherwise
  // the side to move.
  CheckerColor ResigningSide() const;

 private:
  bool ComputerAccepts(const Core& core) const;
  void End(Core& core, GameResult result);
};

}  // namespace Checkers
