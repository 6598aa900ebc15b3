// checkers-puzzles: proves the shipped puzzles and finds new ones.
//   checkers-puzzles check FILE [--any-first-move]
//                                        each puzzle is a forced win for White in exactly its
//                                        OptimalMoves steps (no fewer) under its own rule set,
//                                        with at least one first move that does not win (unless
//                                        told otherwise: the test mode's file has one-move lines)
//   checkers-puzzles generate N SEED [--rules NAME] [--kings] [--max-steps N] [--min-steps N]
//                                        prints N new puzzles as a puzzle file
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/text.h"
#include "engine/storage/json_record.h"
#include "src/puzzles/puzzle_converter.h"
#include "src/puzzles/puzzle_format.h"
#include "src/rules/checkers_rule_asset.h"
#include "src/rules/complete_moves.h"
#include "tools/puzzles/puzzle_solver.h"

using namespace Checkers;

namespace {

// Board square (column, row) in the puzzle file's notation: the converter mirrors the column.
std::string Notation(int column, int row) {
  const char text[3] = {static_cast<char>('a' + (7 - column)), static_cast<char>('0' + (8 - row)),
                        '\0'};
  return text;
}

using engine::ToLower;

// The rule set a label names, read once per label; none for a label with no rules file.
class RuleSets {
 public:
  CheckersRulePtr Named(const std::string& label) {
    auto found = _loaded.find(ToLower(label));
    if (found != _loaded.end()) return found->second;
    CheckersRulePtr rule = CheckersRuleAsset::Load(std::string(CheckersRuleAsset::Folder) + "/" +
                                                   ToLower(label) + ".json");
    if (rule && rule->Type == CheckersRuleType::Custom) rule = nullptr;
    _loaded[ToLower(label)] = rule;
    return rule;
  }

 private:
  std::map<std::string, CheckersRulePtr> _loaded;
};

int Check(const std::string& path, bool wrongFirstMoveNeeded) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto data = engine::FromJson<PuzzleData>(text.str(), &error);
  if (!file || !data) {
    std::fprintf(stderr, "%s: cannot read puzzles: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  RuleSets rules;
  int failures = 0;
  long long positions = 0;
  const auto start = std::chrono::steady_clock::now();
  std::set<int> ids;
  for (const PuzzleFormat& format : data->Puzzles) {
    PuzzlePtr puzzle = PuzzleConverter::ConvertPuzzle(&format);
    CheckersRulePtr rule = rules.Named(PuzzleRules(format));
    std::string verdict;
    if (!ids.insert(format.PuzzleId).second) {
      verdict = "id used twice";
    } else if (!puzzle) {
      verdict = "malformed square";
    } else if (!rule) {
      verdict = "no rule set named '" + PuzzleRules(format) + "'";
    } else {
      PuzzleSolver solver(rule);
      std::optional<int> steps = solver.ForcedWin(*puzzle, format.OptimalMoves);
      if (!steps) {
        verdict = "no forced win within " + std::to_string(format.OptimalMoves) + " steps";
      } else if (*steps != format.OptimalMoves) {
        verdict = "forced win already in " + std::to_string(*steps) + " steps";
      } else if (wrongFirstMoveNeeded &&
                 solver.WinningFirstMoves(*puzzle, *steps) >= solver.FirstMoves(*puzzle)) {
        verdict = "every first move wins";
      }
      positions += solver.PositionsSearched();
    }
    std::printf("puzzle %d (%s): %s\n", format.PuzzleId, PuzzleRules(format).c_str(),
                verdict.empty() ? "ok" : verdict.c_str());
    if (!verdict.empty()) ++failures;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu puzzles, %d failed; %lld positions in %.2f s (%.0f per second)\n",
              data->Puzzles.size(), failures, positions, seconds,
              seconds > 0 ? static_cast<double>(positions) / seconds : 0.0);
  return failures == 0 ? 0 : 1;
}

struct GenerateOptions {
  int Count = 0;
  unsigned Seed = 0;
  std::string Rules = DefaultPuzzleRules;
  bool Kings = false;
  int MinSteps = 3;
  int MaxSteps = 7;
};

// A short name for what the winning idea looks like, read off the position and its first
// winning move.
std::string ThemeOf(Core& core, const CompleteMove& winning, bool flyingKings) {
  int whiteKings = 0, blackKings = 0;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->IsBeat || !checker->IsSuperChecker) continue;
    (checker->Color == CheckerColor::White ? whiteKings : blackKings)++;
  }
  const int taken = winning.IsCapture ? static_cast<int>(winning.Landings.size()) : 0;
  // Whether the reply must capture: read in the position after the winning move.
  bool sacrifice = false;
  ForEachCompleteMove(core, [&](const CompleteMove& move) {
    if (move.CheckerId != winning.CheckerId || move.Landings != winning.Landings) return true;
    if (!core.GameEnd) {
      ForEachCompleteMove(core, [&](const CompleteMove& reply) {
        sacrifice = reply.IsCapture;
        return false;
      });
    }
    return false;
  });
  if (taken >= 3) return flyingKings && whiteKings > 0 ? "Long flying capture" : "Triple jump";
  if (sacrifice) return "Give one, take more";
  if (taken == 2) return flyingKings && whiteKings > 0 ? "Flying king's double" : "Double jump";
  if (whiteKings > 0 && blackKings == 0) return "King against men";
  if (whiteKings > 0) return "Kings' endgame";
  return "Quiet move";
}

int Generate(const GenerateOptions& options) {
  RuleSets rules;
  CheckersRulePtr rule = rules.Named(options.Rules);
  if (!rule) {
    std::fprintf(stderr, "no rule set named '%s'\n", options.Rules.c_str());
    return 2;
  }
  const bool flyingKings = rule->Options.DiagonalMoveRule != DiagonalMoves::NoDiagonalMoves;
  PuzzleSolver solver(rule);
  std::mt19937 random(options.Seed);
  auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  PuzzleData data;
  std::set<std::pair<std::vector<std::string>, std::vector<std::string>>> seen;
  int tries = 0;
  while (static_cast<int>(data.Puzzles.size()) < options.Count && tries < 400000) {
    ++tries;
    // A sparse end-game: a few pieces a side, White a piece short or level.
    const int black = 2 + draw(3);
    const int white = std::max(1, black - draw(2));
    std::set<std::pair<int, int>> used;
    PuzzleFormat format;
    // White is crowned on row 7 and Black on row 0: a piece put there starts as a king.
    auto place = [&](std::vector<std::string>& list, int rowLow, int rowHigh) {
      for (int guard = 0; guard < 100; ++guard) {
        const int row = rowLow + draw(rowHigh - rowLow + 1);
        const int column = draw(8);
        if ((column + row) % 2 != 0 || !used.insert({column, row}).second) continue;
        list.push_back(Notation(column, row));
        return;
      }
    };
    const bool whiteKing = options.Kings && draw(2) == 0;
    for (int i = 0; i < white; ++i) {
      if (whiteKing && i == 0)
        place(format.WhitePositions, 7, 7);
      else
        place(format.WhitePositions, 1, 6);
    }
    const bool blackKing = options.Kings && !whiteKing && draw(3) == 0;
    for (int i = 0; i < black; ++i) {
      if (blackKing && i == 0)
        place(format.BlackPositions, 0, 0);
      else
        place(format.BlackPositions, 1, 6);
    }
    std::vector<std::string> whiteSorted = format.WhitePositions,
                             blackSorted = format.BlackPositions;
    std::sort(whiteSorted.begin(), whiteSorted.end());
    std::sort(blackSorted.begin(), blackSorted.end());
    if (!seen.insert({whiteSorted, blackSorted}).second) continue;
    if (!engine::EqualsIgnoreCase(options.Rules, DefaultPuzzleRules)) format.Rules = rule->Label;
    PuzzlePtr puzzle = PuzzleConverter::ConvertPuzzle(&format);
    if (!puzzle) continue;
    // Worth solving: no quick win, and exactly one first move that wins among several.
    std::optional<int> steps = solver.ForcedWin(*puzzle, options.MaxSteps);
    if (!steps || *steps < options.MinSteps) continue;
    if (solver.FirstMoves(*puzzle) < 2 || solver.WinningFirstMoves(*puzzle, *steps) != 1) continue;
    std::shared_ptr<Core> core = solver.Position(*puzzle);
    CompleteMove winning;
    ForEachCompleteMove(*core, [&](const CompleteMove& move) {
      if (!solver.WinsAfter(*core, *steps, move)) return true;
      winning = move;
      return false;
    });
    format.Title = ThemeOf(*core, winning, flyingKings);
    format.OptimalMoves = *steps;
    data.Puzzles.push_back(format);
    // Each find on a line of its own, so a long run that is stopped keeps what it found.
    std::fprintf(stderr, "found puzzle %zu after %d tries: %s\n", data.Puzzles.size(), tries,
                 engine::ToJson(format).c_str());
  }
  std::stable_sort(
      data.Puzzles.begin(), data.Puzzles.end(),
      [](const PuzzleFormat& a, const PuzzleFormat& b) { return a.OptimalMoves < b.OptimalMoves; });
  for (std::size_t i = 0; i < data.Puzzles.size(); ++i) {
    data.Puzzles[i].PuzzleId = static_cast<int>(i) + 1;
  }
  std::cout << engine::ToJson(data, 2) << "\n";
  return 0;
}

bool ParseGenerate(int argc, char** argv, GenerateOptions& options) {
  if (argc < 4) return false;
  options.Count = std::atoi(argv[2]);
  options.Seed = static_cast<unsigned>(std::atoi(argv[3]));
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--rules" && hasValue)
      options.Rules = argv[++i];
    else if (arg == "--kings")
      options.Kings = true;
    else if (arg == "--max-steps" && hasValue)
      options.MaxSteps = std::atoi(argv[++i]);
    else if (arg == "--min-steps" && hasValue)
      options.MinSteps = std::atoi(argv[++i]);
    else
      return false;
  }
  return options.Count > 0 && options.MinSteps >= 1 && options.MaxSteps >= options.MinSteps;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "check" && argc == 3) return Check(argv[2], true);
  if (command == "check" && argc == 4 && std::string(argv[3]) == "--any-first-move") {
    return Check(argv[2], false);
  }
  GenerateOptions options;
  if (command == "generate" && ParseGenerate(argc, argv, options)) return Generate(options);
  std::fprintf(stderr,
               "usage: checkers-puzzles check FILE [--any-first-move] | generate COUNT SEED "
               "[--rules NAME] [--kings] "
               "[--max-steps N] [--min-steps N]\n");
  return 2;
}
