#pragma once
// The menu's Draw and Resign while a game runs. Against the computer the player offers a
// draw, which the computer accepts or declines by DrawOffer's rule for its level, and the
// player resigns. Two players on one device agree a draw between them, and the side to move
// resigns. A game that ends so ends as any other: the result panel, the sound, the saved game
// removed.
//
// The computer's answer is a search of tens of milliseconds at the strong levels, so it runs
// off the frame as the computer's moves do (a worker thread, or slices a frame each where
// there are no threads, and on a virtual clock) while the offer stands pending. The offer
// lapses when the position it was made in goes: a move, an undo, a restart, a new game, the
// end of the game or the scene.
#include <memory>
#include <optional>

#include "src/game/singleton.h"
#include "src/rules/core.h"
#include "src/search/search_worker.h"

namespace Checkers {

class GameEndChoices : public Singleton<GameEndChoices> {
 public:
  // A game against the computer or between two players is under way.
  bool IsOffered() const;
  // Two players agree at once. Against the computer the offer waits for its answer, which
  // ends the game drawn or is told in an alert that it declines; a second offer while one
  // is pending is not made.
  void OfferDraw();
  bool IsDrawOfferPending() const { return _offer.has_value(); }
  void Resign();
  // The side that Resign gives up for: the user's (White) against the computer, otherwise
  // the side to move.
  CheckerColor ResigningSide() const;

 protected:
  void Update() override;
  void OnDestroy() override { Withdraw(); }

 private:
  struct Offer {
    std::weak_ptr<Core> Asker;
    Bitboard Position;
    int ChainSquare = -1;
    Difficulty Level = Difficulty::Hard;
  };

  static Offer Ask(const Core& core);
  void AskComputer(const Core& core);
  void Withdraw();
  void End(Core& core, GameResult result);

  std::unique_ptr<SearchWorker> _worker;
  std::optional<Offer> _offer;
};

}  // namespace Checkers
