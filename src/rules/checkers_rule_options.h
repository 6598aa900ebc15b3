#pragma once
// The five options of a rule set and the flags the rules engine actually tests. The flags
// are derived on every read, so a rule set whose options are rewritten (the custom one) is
// seen at once by a running game.
#include "src/rules/rule_enums.h"

namespace Checkers {

struct CheckersRuleOptions {
  bool IsReverseBoard = false;
  DiagonalMoves DiagonalMoveRule = DiagonalMoves::Unknown;
  Beating BeatingRule = Beating::Unknown;
  SimpleCheckersBackBeating BackBeatingRule = SimpleCheckersBackBeating::Unknown;
  ContinueBeatAfterLastRowAchieve ContinueBeatingLastRowRule =
      ContinueBeatAfterLastRowAchieve::Unknown;

  bool IsLongMoveAllow() const {
    return DiagonalMoveRule == DiagonalMoves::DiagonalMoves ||
           DiagonalMoveRule == DiagonalMoves::DiagonalMovesStopAfterBeating;
  }
  bool IsCheckersCanBeatBack() const {
    return BackBeatingRule == SimpleCheckersBackBeating::CanBeatBack;
  }
  bool IsNotRequiredBeating() const { return BeatingRule == Beating::NotRequired; }
  bool IsRequiredBeatMaximum() const { return BeatingRule == Beating::RequiredBeatMaximum; }
  bool IsShouldStopAfterDiagonalMove() const {
    return DiagonalMoveRule == DiagonalMoves::DiagonalMovesStopAfterBeating;
  }
  bool IsCanBeatAfterLastRowAchieve() const {
    return ContinueBeatingLastRowRule ==
               ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker ||
           ContinueBeatingLastRowRule == ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker;
  }
  bool IsStillSimpleCheckerWhenBeatAfterLastRowAchieved() const {
    return ContinueBeatingLastRowRule == ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker;
  }
};

}  // namespace Checkers
