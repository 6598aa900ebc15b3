// checkers-match: plays two computer players against each other on the search's own board,
// from varied openings with both colours, and prints the score. The searching levels use the
// budgets of assets/config/search_levels.json (or --scale them); Easy and Hard are played by
// models of their strategies on the same board: Easy any move at random, Hard at random among
// the captures when it can capture, otherwise among the moves after which the moved piece
// cannot be taken at once (any move when there is none).
//
//   checkers-match --a master --b hard [--rules american] [--games 200] [--seed 1]
//                  [--threads 8] [--opening-plies 4] [--scale 1]
//
// A game is drawn by the third repetition of a position, by the long run of moves without a
// capture or a man's step (80 plies under short kings, 30 under flying kings), or after 400
// plies. Each opening is played twice, the players swapping colours.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "src/rules/checkers_rule_asset.h"
#include "src/search/search_levels.h"
#include "src/search/searcher.h"
#include "src/search/zobrist.h"

namespace {

using namespace Checkers;

struct Options {
  std::string A = "master";
  std::string B = "hard";
  std::string Rules = "american";
  int Games = 200;
  std::uint32_t Seed = 1;
  int Threads = 8;
  int OpeningPlies = 4;
  double Scale = 1.0;
};

struct Stats {
  std::uint64_t Moves = 0;
  std::uint64_t Nodes = 0;
  std::uint64_t Depth = 0;
  double Seconds = 0;
  double SlowestSeconds = 0;  // of one move
};

class Player {
 public:
  virtual ~Player() = default;
  virtual SearchMove Choose(const Bitboard& board, const std::vector<std::uint64_t>& history,
                            std::mt19937& random, Stats& stats) = 0;
};

class RandomPlayer : public Player {
 public:
  RandomPlayer(const SearchRules& rules, bool safe) : _generator(rules), _safe(safe) {}

  SearchMove Choose(const Bitboard& board, const std::vector<std::uint64_t>&, std::mt19937& random,
                    Stats&) override {
    _moves.Clear();
    _generator.Generate(board, _moves);
    std::vector<std::size_t> pool;
    if (_safe && !_generator.HasCapture(board)) {
      for (std::size_t i = 0; i < _moves.Size(); ++i)
        if (IsSafe(board, _moves[i])) pool.push_back(i);
    }
    if (pool.empty())
      for (std::size_t i = 0; i < _moves.Size(); ++i) pool.push_back(i);
    return _moves[pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)]];
  }

 private:
  bool IsSafe(const Bitboard& board, const SearchMove& move) {
    Bitboard after = board;
    MoveGenerator::Make(after, move);
    _replies.Clear();
    _generator.GenerateCaptures(after, _replies);
    for (const SearchMove& reply : _replies)
      if (reply.Captured & BoardGeometry::Bit(move.To())) return false;
    return true;
  }

  MoveGenerator _generator;
  bool _safe;
  MoveList _moves;
  MoveList _replies;
};

class SearchPlayer : public Player {
 public:
  SearchPlayer(const SearchRules& rules, const SearchLimits& limits)
      : _searcher(rules), _limits(limits) {}

  SearchMove Choose(const Bitboard& board, const std::vector<std::uint64_t>& history, std::mt19937&,
                    Stats& stats) override {
    auto start = std::chrono::steady_clock::now();
    _searcher.Begin(board, _limits, 0, -1, history);
    _searcher.Run();
    const SearchResult& result = _searcher.Result();
    stats.Moves += 1;
    stats.Nodes += result.Nodes;
    stats.Depth += static_cast<std::uint64_t>(result.Depth);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats.Seconds += seconds;
    stats.SlowestSeconds = std::max(stats.SlowestSeconds, seconds);
    return result.Best;
  }

 private:
  Searcher _searcher;
  SearchLimits _limits;
};

std::unique_ptr<Player> MakePlayer(const std::string& name, const SearchRules& rules,
                                   const SearchLevels& levels, double scale) {
  if (name == "easy") return std::make_unique<RandomPlayer>(rules, false);
  if (name == "hard") return std::make_unique<RandomPlayer>(rules, true);
  std::optional<LevelBudget> budget = name == "expert"   ? levels.Expert
                                      : name == "master" ? std::optional(levels.Master)
                                                         : std::nullopt;
  if (!budget) return nullptr;
  SearchLimits limits = budget->Limits();
  limits.Seconds *= scale;
  return std::make_unique<SearchPlayer>(rules, limits);
}

enum class Outcome { WhiteWins, BlackWins, Draw };

// One game; `aIsWhite` says which player has White (who moves first).
Outcome PlayGame(const SearchRules& rules, Player& white, Player& black, std::uint32_t openingSeed,
                 int openingPlies, Stats& whiteStats, Stats& blackStats, int& plies) {
  MoveGenerator generator(rules);
  Bitboard board = Bitboard::Start();
  std::mt19937 opening(openingSeed);
  std::mt19937 random(openingSeed ^ 0x5bd1e995u);
  std::vector<std::uint64_t> sinceIrreversible{Zobrist::Key(board)};
  std::map<std::uint64_t, int> seen{{Zobrist::Key(board), 1}};
  const int quietLimit = rules.LongKings ? 30 : 80;
  MoveList moves;
  for (plies = 0; plies < 400; ++plies) {
    moves.Clear();
    generator.Generate(board, moves);
    if (moves.Empty())
      return board.SideToMove == CheckerColor::White ? Outcome::BlackWins : Outcome::WhiteWins;
    SearchMove move;
    if (plies < openingPlies) {
      move = moves[std::uniform_int_distribution<std::size_t>(0, moves.Size() - 1)(opening)];
    } else {
      std::vector<std::uint64_t> history(sinceIrreversible.begin(), sinceIrreversible.end() - 1);
      const bool whiteToMove = board.SideToMove == CheckerColor::White;
      move = (whiteToMove ? white : black)
                 .Choose(board, history, random, whiteToMove ? whiteStats : blackStats);
    }
    const bool irreversible = move.IsCapture() || !move.MoverIsKing;
    MoveGenerator::Make(board, move);
    const std::uint64_t key = Zobrist::Key(board);
    if (irreversible) {
      sinceIrreversible.clear();
      seen.clear();
    }
    sinceIrreversible.push_back(key);
    if (++seen[key] >= 3) return Outcome::Draw;
    if (static_cast<int>(sinceIrreversible.size()) > quietLimit) return Outcome::Draw;
  }
  return Outcome::Draw;
}

std::optional<long> Number(const std::string& text) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i + 1 < args.size() + 1; ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      std::cerr << "checkers-match: " << a << " needs a value\n";
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--a") {
      options.A = v;
    } else if (a == "--b") {
      options.B = v;
    } else if (a == "--rules") {
      options.Rules = v;
    } else if (a == "--scale") {
      options.Scale = std::atof(v.c_str());
    } else if (auto n = Number(v); n && a == "--games") {
      options.Games = static_cast<int>(*n);
    } else if (n && a == "--seed") {
      options.Seed = static_cast<std::uint32_t>(*n);
    } else if (n && a == "--threads" && *n > 0) {
      options.Threads = static_cast<int>(*n);
    } else if (n && a == "--opening-plies") {
      options.OpeningPlies = static_cast<int>(*n);
    } else {
      std::cerr << "checkers-match: bad argument " << a << " " << v << "\n";
      return 2;
    }
  }
  for (char c : options.Rules) {
    if (c < 'a' || c > 'z') {
      std::cerr << "checkers-match: unknown rule set\n";
      return 2;
    }
  }
  CheckersRulePtr rule = CheckersRuleAsset::Load("rules/" + options.Rules + ".json");
  if (!rule) {
    std::cerr << "checkers-match: unknown rule set " << options.Rules << "\n";
    return 2;
  }
  const SearchRules rules = SearchRules::From(rule->Options);
  const SearchLevels levels = SearchLevels::Load();
  if (!MakePlayer(options.A, rules, levels, 1) || !MakePlayer(options.B, rules, levels, 1)) {
    std::cerr << "checkers-match: players are easy, hard, expert or master\n";
    return 2;
  }

  std::mutex lock;
  int aWins = 0, bWins = 0, draws = 0, aWinsAsWhite = 0, aWinsAsBlack = 0, bWinsAsWhite = 0,
      bWinsAsBlack = 0;
  long totalPlies = 0;
  Stats aStats, bStats;
  std::atomic<int> next{0};
  auto work = [&] {
    std::unique_ptr<Player> a = MakePlayer(options.A, rules, levels, options.Scale);
    std::unique_ptr<Player> b = MakePlayer(options.B, rules, levels, options.Scale);
    for (int game = next++; game < options.Games; game = next++) {
      const bool aIsWhite = game % 2 == 0;
      const std::uint32_t openingSeed = options.Seed * 7919u + static_cast<std::uint32_t>(game / 2);
      Stats as, bs;
      int plies = 0;
      const Outcome outcome =
          aIsWhite ? PlayGame(rules, *a, *b, openingSeed, options.OpeningPlies, as, bs, plies)
                   : PlayGame(rules, *b, *a, openingSeed, options.OpeningPlies, bs, as, plies);
      std::lock_guard<std::mutex> guard(lock);
      totalPlies += plies;
      for (auto [total, add] : {std::pair{&aStats, &as}, std::pair{&bStats, &bs}}) {
        total->Moves += add->Moves;
        total->Nodes += add->Nodes;
        total->Depth += add->Depth;
        total->Seconds += add->Seconds;
        total->SlowestSeconds = std::max(total->SlowestSeconds, add->SlowestSeconds);
      }
      if (outcome == Outcome::Draw) {
        ++draws;
      } else if ((outcome == Outcome::WhiteWins) == aIsWhite) {
        ++aWins;
        ++(aIsWhite ? aWinsAsWhite : aWinsAsBlack);
      } else {
        ++bWins;
        ++(aIsWhite ? bWinsAsBlack : bWinsAsWhite);
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < options.Threads; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  std::printf("%s vs %s, %s, %d games, %d opening plies, seed %u\n", options.A.c_str(),
              options.B.c_str(), options.Rules.c_str(), options.Games, options.OpeningPlies,
              options.Seed);
  std::printf("%-8s wins %4d (as White %d, as Black %d)\n", options.A.c_str(), aWins, aWinsAsWhite,
              aWinsAsBlack);
  std::printf("%-8s wins %4d (as White %d, as Black %d)\n", options.B.c_str(), bWins, bWinsAsWhite,
              bWinsAsBlack);
  std::printf("draws    %4d; %.1f plies a game\n", draws,
              options.Games ? static_cast<double>(totalPlies) / options.Games : 0.0);
  for (auto [name, s] : {std::pair{&options.A, &aStats}, std::pair{&options.B, &bStats}}) {
    if (s->Moves == 0) continue;
    std::printf(
        "%-8s %.1f plies deep on average, %.2f s (slowest %.3f s) and %.0f k nodes a move, "
        "%.2f M nodes/s\n",
        name->c_str(), static_cast<double>(s->Depth) / s->Moves, s->Seconds / s->Moves,
        s->SlowestSeconds, static_cast<double>(s->Nodes) / s->Moves / 1000.0,
        s->Seconds > 0 ? static_cast<double>(s->Nodes) / s->Seconds / 1e6 : 0.0);
  }
  return 0;
}
