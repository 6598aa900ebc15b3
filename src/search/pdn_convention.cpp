#include "src/search/pdn_convention.h"

namespace Checkers {
namespace {

using Corner = PdnConvention::Corner;

// The standard's full forms: English draughts "21,B,8,8,N1,0", Portuguese "28,W,8,8,N1,1".
// Russian and Brazilian are written in algebraic notation by the standard ("A0"); this game
// numbers every board 1-32, as International draughts numbers its own (square 1 at the top
// left, seen from White), so their tags spell the numbering out.
PdnConvention American() { return {21, CheckerColor::Black, Corner::BottomRight, false, true, ""}; }
PdnConvention Russian() { return {25, CheckerColor::White, Corner::TopLeft, false, false, ""}; }
PdnConvention Brazilian() { return {26, CheckerColor::White, Corner::TopLeft, false, false, ""}; }
PdnConvention Portuguese() {
  return {28, CheckerColor::White, Corner::BottomRight, true, true, ""};
}

// The variants differ most in how far kings go and whether men capture backwards; a custom
// combination is written as the variant it shares those with.
PdnConvention Nearest(const CheckersRuleOptions& o) {
  if (!o.IsLongMoveAllow()) return American();
  if (!o.IsCheckersCanBeatBack()) return Portuguese();
  if (o.IsStillSimpleCheckerWhenBeatAfterLastRowAchieved()) return Brazilian();
  return Russian();
}

std::string Describe(const CheckersRuleOptions& o) {
  std::string text;
  switch (o.DiagonalMoveRule) {
    case DiagonalMoves::DiagonalMoves: text = "flying kings"; break;
    case DiagonalMoves::DiagonalMovesStopAfterBeating:
      text = "flying kings that stop after a capture";
      break;
    default: text = "kings move one square"; break;
  }
  switch (o.BeatingRule) {
    case Beating::NotRequired: text += ", capturing optional"; break;
    case Beating::RequiredBeatMaximum: text += ", capturing compulsory (maximum)"; break;
    default: text += ", capturing compulsory"; break;
  }
  text += o.IsCheckersCanBeatBack() ? ", men capture backwards" : ", men capture forwards only";
  switch (o.ContinueBeatingLastRowRule) {
    case ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker:
      text += ", a man reaching the last row in a capture goes on as a man";
      break;
    case ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker:
      text += ", a man reaching the last row in a capture goes on as a king";
      break;
    default: text += ", a man reaching the last row in a capture is crowned and stops"; break;
  }
  return text;
}

}  // namespace

std::string PdnConvention::GameTypeTag() const {
  const std::string type = std::to_string(GameType);
  if (TypeSaysAll) return type;
  return type + (StartColor == CheckerColor::White ? ",W" : ",B") + ",8,8,N" +
         std::to_string(static_cast<int>(SquareOne)) + (Inverted ? ",1" : ",0");
}

PdnConvention PdnConvention::For(const CheckersRule& rule) {
  const CheckersRuleOptions& options = rule.Options;
  PdnConvention convention;
  switch (rule.Type) {
    case CheckersRuleType::American: convention = American(); break;
    case CheckersRuleType::Russian: convention = Russian(); break;
    case CheckersRuleType::Brazilian: convention = Brazilian(); break;
    case CheckersRuleType::Portuguese: convention = Portuguese(); break;
    default:
      convention = Nearest(options);
      convention.TypeSaysAll = false;
      convention.Variant = (rule.Label.empty() ? "Custom" : rule.Label) + ": " + Describe(options);
      break;
  }
  // The board as this game colours it, where that is not the type's own.
  if (options.IsReverseBoard != convention.Inverted) {
    convention.Inverted = options.IsReverseBoard;
    convention.TypeSaysAll = false;
  }
  return convention;
}

}  // namespace Checkers
