// checkers-puzzles: proves the shipped puzzles and finds new ones.
//   checkers-puzzles check FILE [--any-first-move]
//                                        each puzzle is a forced win for White in exactly its
//                                        OptimalMoves steps (no fewer) under its own rule set,
//                                        with at least one first move that does not win (unless
//                                        told otherwise: the test mode's file has one-move lines)
//   checkers-puzzles compare FILE [--max-steps N]
//                                        the rules engine's prover and the bitboard's agree on
//                                        every puzzle of at most N (7) steps
//   checkers-puzzles lines FILE          each puzzle's line of best play, for reading
//   checkers-puzzles solve FILE --max-steps N
//                                        the fewest steps that win each puzzle, for composing
//   checkers-puzzles generate N SEED [--rules NAME] [--kings] [--max-steps N] [--min-steps N]
//                               [--pieces W:B] [--needs-longest]
//                                        prints N new puzzles as a puzzle file; --pieces fixes
//                                        the material (kk:km, two kings against king and man),
//                                        --needs-longest keeps wins the longest-capture rule
//                                        decides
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
#include "src/search/core_bridge.h"
#include "tools/puzzles/bitboard_puzzle_prover.h"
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

std::optional<PuzzleData> ReadPuzzles(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto data = engine::FromJson<PuzzleData>(text.str(), &error);
  if (!file || !data) {
    std::fprintf(stderr, "%s: cannot read puzzles: %s\n", path.c_str(), error.c_str());
    return std::nullopt;
  }
  return data;
}

// The puzzle's start as the search sees it; none when the game is over before it begins.
std::optional<Bitboard> StartBoard(PuzzleSolver& solver, const Puzzle& puzzle) {
  std::shared_ptr<Core> core = solver.Position(puzzle);
  if (core->GameEnd) return std::nullopt;
  return CoreBridge::FromCore(*core);
}

// A search square in the puzzle file's notation (the converter mirrors the column unless the
// board is reversed).
std::string FileSquare(int square, bool reverse) {
  const Position p = CoreBridge::CorePosition(square, reverse);
  return Notation(reverse ? 7 - p.X : p.X, p.Y);
}

std::string FileMoveName(const SearchMove& move, bool reverse) {
  std::string name = FileSquare(move.From, reverse);
  for (int i = 0; i < move.Landings; ++i) {
    name += move.IsCapture() ? 'x' : '-';
    name += FileSquare(move.Path[i], reverse);
  }
  return name;
}

int WhiteSteps(const std::vector<SearchMove>& line) {
  int steps = 0;
  for (std::size_t i = 0; i < line.size(); i += 2) steps += line[i].Landings;
  return steps;
}

// The rules engine, played along `line` from its move `next` on, offers at every turn exactly
// the moves the search's generator offers, and the line ends in White's win.
bool LineAgreesWithCore(Core& core, PuzzleSolver& solver, const std::vector<SearchMove>& line,
                        std::size_t next, bool reverse, std::string& why) {
  if (next == line.size()) {
    if (core.GameEnd && solver.IsWon()) return true;
    why = "the rules engine does not end the line in a win";
    return false;
  }
  std::set<std::string> coreMoves;
  ForEachCompleteMove(core, [&](const CompleteMove& move) {
    coreMoves.insert(move.Name());
    return true;
  });
  MoveGenerator generator(SearchRules::From(core.GameRule->Options));
  MoveList moves;
  generator.Generate(CoreBridge::FromCore(core), moves);
  std::set<std::string> searchMoves;
  for (const SearchMove& move : moves) searchMoves.insert(CoreBridge::MoveName(move, reverse));
  if (coreMoves != searchMoves) {
    why = "the two move lists differ after " + std::to_string(next) + " moves of the line";
    return false;
  }
  const std::string wanted = CoreBridge::MoveName(line[next], reverse);
  bool agrees = false;
  ForEachCompleteMove(core, [&](const CompleteMove& move) {
    if (move.Name() != wanted) return true;
    agrees = LineAgreesWithCore(core, solver, line, next + 1, reverse, why);
    return false;
  });
  return agrees;
}

// One puzzle of a file, read and paired with its rule set; `Problem` says what is wrong.
struct FilePuzzle {
  const PuzzleFormat* Format = nullptr;
  PuzzlePtr Converted;
  CheckersRulePtr Rule;
  std::string Problem;

  bool Reverse() const { return Rule->Options.IsReverseBoard; }
};

std::vector<FilePuzzle> Prepare(const PuzzleData& data, RuleSets& rules) {
  std::vector<FilePuzzle> list;
  std::set<int> ids;
  for (const PuzzleFormat& format : data.Puzzles) {
    FilePuzzle entry;
    entry.Format = &format;
    entry.Converted = PuzzleConverter::ConvertPuzzle(&format);
    entry.Rule = rules.Named(PuzzleRules(format));
    if (!ids.insert(format.PuzzleId).second) {
      entry.Problem = "id used twice";
    } else if (!entry.Converted) {
      entry.Problem = "malformed square";
    } else if (!entry.Rule) {
      entry.Problem = "no rule set named '" + PuzzleRules(format) + "'";
    }
    list.push_back(entry);
  }
  return list;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Check(const std::string& path, bool wrongFirstMoveNeeded) {
  std::optional<PuzzleData> data = ReadPuzzles(path);
  if (!data) return 2;
  RuleSets rules;
  int failures = 0;
  long long positions = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const FilePuzzle& entry : Prepare(*data, rules)) {
    const PuzzleFormat& format = *entry.Format;
    std::string verdict = entry.Problem;
    if (verdict.empty()) {
      PuzzleSolver solver(entry.Rule);
      BitboardPuzzleProver prover(SearchRules::From(entry.Rule->Options));
      std::optional<Bitboard> board = StartBoard(solver, *entry.Converted);
      std::optional<int> steps =
          board ? prover.ForcedWin(*board, format.OptimalMoves) : std::nullopt;
      if (!steps) {
        verdict = "no forced win within " + std::to_string(format.OptimalMoves) + " steps";
      } else if (*steps != format.OptimalMoves) {
        verdict = "forced win already in " + std::to_string(*steps) + " steps";
      } else if (wrongFirstMoveNeeded &&
                 prover.WinningFirstMoves(*board, *steps) >= prover.FirstMoves(*board)) {
        verdict = "every first move wins";
      } else {
        const std::vector<SearchMove> line = prover.MainLine(*board, *steps);
        std::shared_ptr<Core> core = solver.Position(*entry.Converted);
        if (WhiteSteps(line) != *steps) {
          verdict = "its line of best play does not take " + std::to_string(*steps) + " steps";
        } else if (std::string why;
                   !LineAgreesWithCore(*core, solver, line, 0, entry.Reverse(), why)) {
          verdict = "the rules engine disagrees: " + why;
        }
      }
      positions += prover.PositionsSearched();
    }
    std::printf("puzzle %d (%s): %s\n", format.PuzzleId, PuzzleRules(format).c_str(),
                verdict.empty() ? "ok" : verdict.c_str());
    if (!verdict.empty()) ++failures;
  }
  const double seconds = SecondsSince(start);
  std::printf("%zu puzzles, %d failed; %lld positions in %.2f s (%.0f per second)\n",
              data->Puzzles.size(), failures, positions, seconds,
              seconds > 0 ? static_cast<double>(positions) / seconds : 0.0);
  return failures == 0 ? 0 : 1;
}

// Both provers on every puzzle of at most `maxSteps` steps: the fewest steps that win, how
// many first moves there are and how many of them win must be the same.
int Compare(const std::string& path, int maxSteps) {
  std::optional<PuzzleData> data = ReadPuzzles(path);
  if (!data) return 2;
  RuleSets rules;
  int differences = 0, compared = 0;
  long long corePositions = 0, fastPositions = 0;
  double coreSeconds = 0, fastSeconds = 0;
  for (const FilePuzzle& entry : Prepare(*data, rules)) {
    const PuzzleFormat& format = *entry.Format;
    if (!entry.Problem.empty() || format.OptimalMoves > maxSteps) continue;
    ++compared;
    PuzzleSolver solver(entry.Rule);
    BitboardPuzzleProver prover(SearchRules::From(entry.Rule->Options));
    const int limit = format.OptimalMoves + 1;
    auto start = std::chrono::steady_clock::now();
    const std::optional<int> coreSteps = solver.ForcedWin(*entry.Converted, limit);
    const int coreWinning = coreSteps ? solver.WinningFirstMoves(*entry.Converted, *coreSteps) : 0;
    const int coreFirst = solver.FirstMoves(*entry.Converted);
    coreSeconds += SecondsSince(start);
    start = std::chrono::steady_clock::now();
    std::optional<Bitboard> board = StartBoard(solver, *entry.Converted);
    const std::optional<int> fastSteps = board ? prover.ForcedWin(*board, limit) : std::nullopt;
    const int fastWinning = fastSteps ? prover.WinningFirstMoves(*board, *fastSteps) : 0;
    const int fastFirst = board ? prover.FirstMoves(*board) : coreFirst;
    fastSeconds += SecondsSince(start);
    corePositions += solver.PositionsSearched();
    fastPositions += prover.PositionsSearched();
    const bool same =
        coreSteps == fastSteps && coreWinning == fastWinning && coreFirst == fastFirst;
    std::printf("puzzle %d (%s): %s; win in %d, %d of %d first moves win\n", format.PuzzleId,
                PuzzleRules(format).c_str(), same ? "same" : "DIFFERENT", coreSteps.value_or(0),
                coreWinning, coreFirst);
    if (!same) {
      std::printf("  bitboard prover: win in %d, %d of %d first moves win\n", fastSteps.value_or(0),
                  fastWinning, fastFirst);
      ++differences;
    }
  }
  std::printf(
      "%d puzzles compared, %d different; rules engine %lld positions in %.2f s, bitboard "
      "%lld positions in %.2f s\n",
      compared, differences, corePositions, coreSeconds, fastPositions, fastSeconds);
  return differences == 0 ? 0 : 1;
}

// The fewest steps that win each puzzle, whatever its count says, and how many first moves
// win then: for composing by hand.
int Solve(const std::string& path, int maxSteps) {
  std::optional<PuzzleData> data = ReadPuzzles(path);
  if (!data) return 2;
  RuleSets rules;
  for (const FilePuzzle& entry : Prepare(*data, rules)) {
    const PuzzleFormat& format = *entry.Format;
    if (!entry.Problem.empty()) {
      std::printf("puzzle %d: %s\n", format.PuzzleId, entry.Problem.c_str());
      continue;
    }
    PuzzleSolver solver(entry.Rule);
    BitboardPuzzleProver prover(SearchRules::From(entry.Rule->Options));
    std::optional<Bitboard> board = StartBoard(solver, *entry.Converted);
    const std::optional<int> steps = board ? prover.ForcedWin(*board, maxSteps) : std::nullopt;
    if (!steps) {
      std::printf("puzzle %d: no forced win within %d steps\n", format.PuzzleId, maxSteps);
      continue;
    }
    std::printf("puzzle %d: win in %d steps, %d of %d first moves win\n", format.PuzzleId, *steps,
                prover.WinningFirstMoves(*board, *steps), prover.FirstMoves(*board));
  }
  return 0;
}

// Each puzzle's line of best play, for reading: White's moves and the longest defence.
int Lines(const std::string& path) {
  std::optional<PuzzleData> data = ReadPuzzles(path);
  if (!data) return 2;
  RuleSets rules;
  int place = 0;
  for (const FilePuzzle& entry : Prepare(*data, rules)) {
    ++place;
    const PuzzleFormat& format = *entry.Format;
    std::printf("%d. puzzle %d (%s, %d steps) %s\n", place, format.PuzzleId,
                PuzzleRules(format).c_str(), format.OptimalMoves, format.Title.c_str());
    if (!entry.Problem.empty()) continue;
    PuzzleSolver solver(entry.Rule);
    BitboardPuzzleProver prover(SearchRules::From(entry.Rule->Options));
    std::optional<Bitboard> board = StartBoard(solver, *entry.Converted);
    if (!board) continue;
    std::string line;
    int turn = 0;
    for (const SearchMove& move : prover.MainLine(*board, format.OptimalMoves)) {
      if (turn % 2 == 0) line += std::to_string(turn / 2 + 1) + ". ";
      line += FileMoveName(move, entry.Reverse()) + " ";
      ++turn;
    }
    const int winning = prover.WinningFirstMoves(*board, format.OptimalMoves);
    std::printf("   %s (%d of %d first moves win)\n", line.c_str(), winning,
                prover.FirstMoves(*board));
  }
  return 0;
}

struct GenerateOptions {
  int Count = 0;
  unsigned Seed = 0;
  std::string Rules = DefaultPuzzleRules;
  bool Kings = false;
  int MinSteps = 3;
  int MaxSteps = 7;
  // Fixed material, one letter a piece ('k' king, 'm' man); empty for a random few.
  std::string WhitePieces, BlackPieces;
  // Only wins that the longest-capture rule decides: with any capture allowed instead, the
  // same position is not won in the same number of steps.
  bool NeedsLongest = false;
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
  if (taken >= 3) return flyingKings && whiteKings > 0 ? "Long capture" : "Triple jump";
  if (sacrifice) return "Sacrifice";
  if (taken == 2) return flyingKings && whiteKings > 0 ? "Flying king" : "Double jump";
  if (whiteKings > 0 && blackKings == 0) return "King vs men";
  if (whiteKings > 0) return "Kings' ending";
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
  const SearchRules searchRules = SearchRules::From(rule->Options);
  std::mt19937 random(options.Seed);
  auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  PuzzleData data;
  std::set<std::pair<std::vector<std::string>, std::vector<std::string>>> seen;
  int tries = 0;
  while (static_cast<int>(data.Puzzles.size()) < options.Count && tries < 400000) {
    ++tries;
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
    if (!options.WhitePieces.empty()) {
      // The material asked for: 'k' a king on its crowning row, 'm' a man off it.
      for (char piece : options.WhitePieces) {
        if (piece == 'k')
          place(format.WhitePositions, 7, 7);
        else
          place(format.WhitePositions, 0, 6);
      }
      for (char piece : options.BlackPieces) {
        if (piece == 'k')
          place(format.BlackPositions, 0, 0);
        else
          place(format.BlackPositions, 1, 7);
      }
    } else {
      // A sparse end-game: a few pieces a side, White a piece short or level.
      const int black = 2 + draw(3);
      const int white = std::max(1, black - draw(2));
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
    BitboardPuzzleProver prover(searchRules);
    std::optional<Bitboard> board = StartBoard(solver, *puzzle);
    if (!board) continue;
    std::optional<int> steps = prover.ForcedWin(*board, options.MaxSteps);
    if (!steps || *steps < options.MinSteps) continue;
    if (prover.FirstMoves(*board) < 2 || prover.WinningFirstMoves(*board, *steps) != 1) continue;
    if (options.NeedsLongest) {
      SearchRules anyCapture = searchRules;
      anyCapture.Captures = SearchRules::Capture::Any;
      BitboardPuzzleProver withoutLongest(anyCapture);
      if (withoutLongest.ForcedWin(*board, *steps) == steps) continue;
    }
    const std::string first =
        CoreBridge::MoveName(prover.MainLine(*board, *steps).front(), rule->Options.IsReverseBoard);
    std::shared_ptr<Core> core = solver.Position(*puzzle);
    CompleteMove winning;
    ForEachCompleteMove(*core, [&](const CompleteMove& move) {
      if (move.Name() != first) return true;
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

// "kk:km": White's pieces, then Black's.
bool ParsePieces(const std::string& text, GenerateOptions& options) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  options.WhitePieces = text.substr(0, colon);
  options.BlackPieces = text.substr(colon + 1);
  auto valid = [](const std::string& side) {
    return !side.empty() && side.size() <= 12 && side.find_first_not_of("km") == std::string::npos;
  };
  return valid(options.WhitePieces) && valid(options.BlackPieces);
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
    else if (arg == "--needs-longest")
      options.NeedsLongest = true;
    else if (arg == "--pieces" && hasValue && ParsePieces(argv[++i], options))
      continue;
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
  if (command == "compare" && argc == 3) return Compare(argv[2], 7);
  if (command == "compare" && argc == 5 && std::string(argv[3]) == "--max-steps") {
    return Compare(argv[2], std::atoi(argv[4]));
  }
  if (command == "lines" && argc == 3) return Lines(argv[2]);
  if (command == "solve" && argc == 5 && std::string(argv[3]) == "--max-steps") {
    return Solve(argv[2], std::atoi(argv[4]));
  }
  GenerateOptions options;
  if (command == "generate" && ParseGenerate(argc, argv, options)) return Generate(options);
  std::fprintf(stderr,
               "usage: checkers-puzzles check FILE [--any-first-move] | compare FILE [--max-steps "
               "N] | lines FILE | solve FILE --max-steps N | generate COUNT SEED "
               "[--rules NAME] [--kings] "
               "[--max-steps N] [--min-steps N] [--pieces W:B] [--needs-longest]\n");
  return 2;
}
