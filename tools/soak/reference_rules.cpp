#include "tools/soak/reference_rules.h"

#include <algorithm>

namespace soak {
namespace {

using Checkers::ContinueBeatAfterLastRowAchieve;

constexpr int Directions[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

bool OnBoard(int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; }
CheckerColor Other(CheckerColor color) {
  return color == CheckerColor::White ? CheckerColor::Black : CheckerColor::White;
}
int LastRow(CheckerColor color) { return color == CheckerColor::White ? 7 : 0; }
int Forward(CheckerColor color) { return color == CheckerColor::White ? 1 : -1; }

void AppendCaptures(const Position& position, const RuleOptions& rules, int square,
                    std::vector<Step>& out) {
  const Piece& piece = position.Squares[static_cast<std::size_t>(square)];
  const int x0 = square % 8, y0 = square / 8;
  auto at = [&](int x, int y) -> const Piece& {
    return position.Squares[static_cast<std::size_t>(x + 8 * y)];
  };
  // A man left uncrowned on its last row in the middle of a chain captures every way.
  const bool manAnyWay = !piece.King && y0 == LastRow(piece.Color) &&
                         rules.LastRow == ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker;
  for (const auto& d : Directions) {
    if (piece.King && rules.LongKings) {
      int x = x0 + d[0], y = y0 + d[1];
      while (OnBoard(x, y) && at(x, y).Id == 0) x += d[0], y += d[1];
      if (!OnBoard(x, y) || at(x, y).Color == piece.Color) continue;
      const int captured = x + 8 * y;
      for (x += d[0], y += d[1]; OnBoard(x, y) && at(x, y).Id == 0; x += d[0], y += d[1]) {
        out.push_back({square, x + 8 * y, captured});
      }
      continue;
    }
    if (!piece.King && d[1] != Forward(piece.Color) && !rules.MenCaptureBack && !manAnyWay)
      continue;
    const int ex = x0 + d[0], ey = y0 + d[1], lx = ex + d[0], ly = ey + d[1];
    if (!OnBoard(lx, ly) || at(ex, ey).Id == 0 || at(ex, ey).Color == piece.Color ||
        at(lx, ly).Id != 0)
      continue;
    out.push_back({square, lx + 8 * ly, ex + 8 * ey});
  }
}

void AppendPlainSteps(const Position& position, const RuleOptions& rules, int square,
                      std::vector<Step>& out) {
  const Piece& piece = position.Squares[static_cast<std::size_t>(square)];
  const int x0 = square % 8, y0 = square / 8;
  for (const auto& d : Directions) {
    if (!piece.King && d[1] != Forward(piece.Color)) continue;
    const int reach = piece.King && rules.LongKings ? 7 : 1;
    for (int k = 1; k <= reach; ++k) {
      const int x = x0 + k * d[0], y = y0 + k * d[1];
      if (!OnBoard(x, y) || position.Squares[static_cast<std::size_t>(x + 8 * y)].Id != 0) break;
      out.push_back({square, x + 8 * y, -1});
    }
  }
}

std::vector<Step> Captures(const Position& position, const RuleOptions& rules, int square) {
  std::vector<Step> steps;
  AppendCaptures(position, rules, square, steps);
  return steps;
}

// The steps compulsion allows, before the longest-capture rule is applied.
std::vector<Step> CandidateSteps(const Position& position, const RuleOptions& rules) {
  if (position.ChainSquare >= 0) return Captures(position, rules, position.ChainSquare);
  std::vector<Step> captures, plain;
  for (int square = 0; square < 64; ++square) {
    const Piece& piece = position.Squares[static_cast<std::size_t>(square)];
    if (piece.Id == 0 || piece.Color != position.ToMove) continue;
    AppendCaptures(position, rules, square, captures);
    AppendPlainSteps(position, rules, square, plain);
  }
  if (rules.CaptureRequired) return captures.empty() ? plain : captures;
  captures.insert(captures.end(), plain.begin(), plain.end());
  return captures;
}

void Expand(const Position& position, const RuleOptions& rules, std::vector<Step>& path,
            const std::function<void(const std::vector<Step>&, const Position&)>& visit) {
  for (const Step& step : CandidateSteps(position, rules)) {
    path.push_back(step);
    const Position next = After(position, rules, step);
    if (next.ChainSquare >= 0) {
      Expand(next, rules, path, visit);
    } else {
      visit(path, next);
    }
    path.pop_back();
  }
}

bool SameStep(const Step& a, const Step& b) { return a.From == b.From && a.To == b.To; }

}  // namespace

RuleOptions RuleOptions::From(const Checkers::CheckersRuleOptions& options, bool longestCapture) {
  RuleOptions rules;
  rules.LongKings = options.IsLongMoveAllow();
  rules.KingStopsAfterCapture = options.IsShouldStopAfterDiagonalMove();
  rules.CaptureRequired = !options.IsNotRequiredBeating();
  rules.LongestCapture = longestCapture && options.IsRequiredBeatMaximum();
  rules.MenCaptureBack = options.IsCheckersCanBeatBack();
  rules.LastRow = options.ContinueBeatingLastRowRule;
  return rules;
}

void ForEachCompleteMove(
    const Position& position, const RuleOptions& rules,
    const std::function<void(const std::vector<Step>&, const Position&)>& visit) {
  std::vector<Step> path;
  Expand(position, rules, path, visit);
}

std::vector<Step> LegalSteps(const Position& position, const RuleOptions& rules) {
  std::vector<Step> candidates = CandidateSteps(position, rules);
  if (!rules.LongestCapture || candidates.empty() || candidates.front().Captured < 0)
    return candidates;
  // Captures are compulsory here, so every candidate is a capture: keep the first steps of the
  // chains that take the most pieces.
  std::size_t most = 0;
  std::vector<Step> firsts;
  ForEachCompleteMove(position, rules, [&](const std::vector<Step>& move, const Position&) {
    if (move.size() > most) {
      most = move.size();
      firsts.clear();
    }
    if (move.size() == most) firsts.push_back(move.front());
  });
  std::vector<Step> legal;
  for (const Step& step : candidates) {
    if (std::any_of(firsts.begin(), firsts.end(),
                    [&](const Step& s) { return SameStep(s, step); })) {
      legal.push_back(step);
    }
  }
  return legal;
}

std::vector<int> LegalTargets(const Position& position, const RuleOptions& rules, int square) {
  std::vector<int> targets;
  for (const Step& step : LegalSteps(position, rules)) {
    if (step.From == square &&
        std::find(targets.begin(), targets.end(), step.To) == targets.end()) {
      targets.push_back(step.To);
    }
  }
  std::sort(targets.begin(), targets.end());
  return targets;
}

Position After(const Position& position, const RuleOptions& rules, const Step& step) {
  Position next = position;
  Piece piece = next.Squares[static_cast<std::size_t>(step.From)];
  next.Squares[static_cast<std::size_t>(step.From)] = {};
  if (step.Captured >= 0) next.Squares[static_cast<std::size_t>(step.Captured)] = {};
  const bool reached = !piece.King && step.To / 8 == LastRow(piece.Color);
  bool goesOn = false;
  if (step.Captured >= 0) {
    if (reached && rules.LastRow == ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker)
      piece.King = true;
    next.Squares[static_cast<std::size_t>(step.To)] = piece;
    const bool canCapture = !Captures(next, rules, step.To).empty();
    goesOn = canCapture &&
             !(reached && rules.LastRow == ContinueBeatAfterLastRowAchieve::CanNotBeat) &&
             !(piece.King && rules.KingStopsAfterCapture);
  }
  // A man whose turn ends on its last row is crowned; one going on from there stays a man.
  if (reached && !goesOn) piece.King = true;
  next.Squares[static_cast<std::size_t>(step.To)] = piece;
  if (goesOn) {
    next.ChainSquare = step.To;
  } else {
    next.ChainSquare = -1;
    next.ToMove = Other(position.ToMove);
  }
  return next;
}

Outcome GameOutcome(const Position& position, const RuleOptions& rules) {
  int white = 0, black = 0;
  for (const Piece& piece : position.Squares) {
    if (piece.Id == 0) continue;
    (piece.Color == CheckerColor::White ? white : black) += 1;
  }
  if (white == 0) return Outcome::BlackWins;
  if (black == 0) return Outcome::WhiteWins;
  if (!CandidateSteps(position, rules).empty()) return Outcome::None;
  return position.ToMove == CheckerColor::White ? Outcome::BlackWins : Outcome::WhiteWins;
}

bool IsWaitingSideBlocked(const Position& position, const RuleOptions& rules) {
  Position turned = position;
  turned.ToMove = Other(position.ToMove);
  turned.ChainSquare = -1;
  return CandidateSteps(turned, rules).empty();
}

std::string SquareName(int square) {
  if (square < 0 || square >= 64) return "-";
  return std::string(1, static_cast<char>('a' + square % 8)) + std::to_string(square / 8 + 1);
}

std::string Describe(const Position& position) {
  std::string white, black;
  for (int square = 0; square < 64; ++square) {
    const Piece& piece = position.Squares[static_cast<std::size_t>(square)];
    if (piece.Id == 0) continue;
    std::string& side = piece.Color == CheckerColor::White ? white : black;
    side += " " + std::string(piece.King ? "K" : "") + SquareName(square) + "#" +
            std::to_string(piece.Id);
  }
  std::string text = "W:" + white + " / B:" + black + " (" +
                     (position.ToMove == CheckerColor::White ? "White" : "Black") + " to move";
  if (position.ChainSquare >= 0) text += ", chain at " + SquareName(position.ChainSquare);
  return text + ")";
}

}  // namespace soak
