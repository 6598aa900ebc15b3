// checkers-perft: counts complete moves from a position through the rules engine itself and
// prints one line per depth, so the move generator can be checked against published counts.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/rules/board_notation.h"
#include "src/rules/checkers_rule_asset.h"
#include "src/rules/core.h"
#include "src/rules/perft.h"

namespace {

using namespace Checkers;

constexpr int kUsageError = 2;

void Usage(std::ostream& out) {
  out << "usage: checkers-perft [--rules american|russian|brazilian|portuguese | --options "
         "D,B,BB,C]\n"
         "                      [--reverse] [--fen POSITION] [--depth N] [--divide]\n"
         "  --rules NAME     play by the rule set in assets/rules/NAME.json (default american)\n"
         "  --options D,B,BB,C  the four options as integers: DiagonalMoveRule, BeatingRule,\n"
         "                   BackBeatingRule, ContinueBeatingLastRowRule\n"
         "  --reverse        the other board colouring (pieces on squares with odd X + Y)\n"
         "  --fen POSITION   start from e.g. W:Wa1,c3,Kh6:Bb8,Kd4 (side to move, then each side's\n"
         "                   squares; K marks a crowned piece) instead of the start position\n"
         "  --depth N        count to depth N (default 6), one line per depth: DEPTH COUNT\n"
         "  --divide         list the first level's moves with the count below each\n";
}

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "checkers-perft: " << message << "\n";
  std::exit(kUsageError);
}

std::optional<int> ParseInt(const std::string& text) {
  try {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

CheckersRulePtr RuleFromOptions(const std::string& text) {
  std::vector<int> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::optional<int> v = ParseInt(item);
    if (!v) Fail("--options needs four integers separated by commas, not '" + text + "'");
    values.push_back(*v);
  }
  if (values.size() != 4)
    Fail("--options needs four integers separated by commas, not '" + text + "'");
  auto rule = std::make_shared<CheckersRule>();
  rule->Type = CheckersRuleType::Custom;
  rule->Label = "Custom";
  rule->Options.DiagonalMoveRule = static_cast<DiagonalMoves>(values[0]);
  rule->Options.BeatingRule = static_cast<Beating>(values[1]);
  rule->Options.BackBeatingRule = static_cast<SimpleCheckersBackBeating>(values[2]);
  rule->Options.ContinueBeatingLastRowRule =
      static_cast<ContinueBeatAfterLastRowAchieve>(values[3]);
  if (!CheckersRuleAsset::IsValid(*rule))
    Fail("--options has a value outside its option's range: '" + text + "'");
  return rule;
}

CheckersRulePtr RuleFromAsset(const std::string& name) {
  for (char c : name) {
    if (!(c >= 'a' && c <= 'z')) Fail("unknown rule set '" + name + "'");
  }
  engine::LogCapture quiet;  // the reason is reported below, once
  CheckersRulePtr rule =
      CheckersRuleAsset::Load(std::string(CheckersRuleAsset::Folder) + "/" + name + ".json");
  if (!rule) {
    std::string why = quiet.Entries().empty() ? "" : " (" + quiet.Entries().back().Message + ")";
    Fail("unknown rule set '" + name + "'" + why);
  }
  return rule;
}

}  // namespace

int main(int argc, char** argv) {
  std::string rulesName = "american";
  std::optional<std::string> optionsText;
  std::optional<std::string> fen;
  bool reverse = false;
  bool divide = false;
  int depth = 6;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) Fail(a + " needs a value");
      return args[++i];
    };
    if (a == "--rules") {
      rulesName = value();
    } else if (a == "--options") {
      optionsText = value();
    } else if (a == "--reverse") {
      reverse = true;
    } else if (a == "--fen") {
      fen = value();
    } else if (a == "--depth") {
      std::string text = value();
      std::optional<int> d = ParseInt(text);
      if (!d || *d < 0 || *d > 30) Fail("--depth needs a number from 0 to 30, not '" + text + "'");
      depth = *d;
    } else if (a == "--divide") {
      divide = true;
    } else if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    } else {
      Usage(std::cerr);
      Fail("unknown argument '" + a + "'");
    }
  }

  CheckersRulePtr rule = optionsText ? RuleFromOptions(*optionsText) : RuleFromAsset(rulesName);
  if (reverse) rule->Options.IsReverseBoard = true;

  auto core = std::make_shared<Core>(CoreCollaborators{});
  core->GameRule = rule;
  if (fen) {
    std::string error;
    std::optional<BoardNotation> board = BoardNotation::Parse(*fen, error);
    if (!board) Fail("bad position '" + *fen + "': " + error);
    if (!board->FitsBoard(rule->Options.IsReverseBoard, error))
      Fail("bad position '" + *fen + "': " + error);
    board->SetUp(*core);
  } else {
    core->FirstTurnPlayer(CheckerColor::White);
    core->PrepareBoard(UserColor::White);
  }

  Perft perft(*core);
  auto start = std::chrono::steady_clock::now();
  std::uint64_t nodes = 0;
  if (divide) {
    std::uint64_t total = 0;
    for (const auto& [move, count] : perft.Divide(depth)) {
      std::cout << move << " " << count << "\n";
      total += count;
    }
    nodes = total;
    std::cout << depth << " " << total << "\n";
  } else {
    for (int d = 1; d <= depth; ++d) {
      std::uint64_t count = perft.Count(d);
      nodes += count;
      std::cout << d << " " << count << std::endl;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double nps = seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0;
  char line[160];
  std::snprintf(line, sizeof line, "time %.3f s, %llu nodes, %.0f nodes/s", seconds,
                static_cast<unsigned long long>(nodes), nps);
  std::cout << line << "\n";
  return 0;
}
