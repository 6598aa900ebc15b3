// The computer's answer to an offer of a draw: declined while it sees itself winning, accepted
// when it does not, whichever side is to move, the same answer every time for a position, and
// the stronger levels holding out where the weaker ones give in.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "src/rules/checkers_rule_asset.h"
#include "src/search/core_bridge.h"
#include "src/search/draw_offer.h"

namespace Checkers {
namespace {

Bitboard Fen(const std::string& text) {
  std::string error;
  auto position = BoardNotation::Parse(text, error);
  EXPECT_TRUE(position) << error;
  return CoreBridge::FromNotation(*position, false);
}

struct OfferCase {
  const char* What;
  const char* Fen;  // the computer plays Black
  bool Easy, Hard, Expert, Master;
};

const OfferCase kCases[] = {
    {"the start", "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8",
     true, true, true, true},
    {"Black a man short",
     "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8", true, true, true,
     true},
    {"Black a man short, Black to move", "B:Wa1,c1,e1,g1,b2:Bb8,d6,f6,h6", true, true, true, true},
    {"Black two kings and a man against a king", "W:WKa1:BKh8,Kf8,b6", false, false, false, false},
    {"the same, Black to move", "B:WKa1:BKh8,Kf8,b6", false, false, false, false},
    // Level on material, Black's men further up: a small edge that only the deeper
    // searches see growing, and that they are stricter about.
    {"a small edge for Black", "W:Wa1,c1,e1,g1:Bb6,d6,f6,h6", true, true, false, false},
};

TEST(DrawOffer, TheComputerAcceptsOnlyWhenItsLevelDoesNotSeeItselfWinning) {
  const SearchRules american =
      SearchRules::From(CheckersRuleAsset::Load("rules/american.json")->Options);
  for (const OfferCase& c : kCases) {
    const Bitboard board = Fen(c.Fen);
    const bool expected[] = {c.Easy, c.Hard, c.Expert, c.Master};
    for (int level = 0; level < 4; ++level) {
      const auto difficulty = static_cast<Difficulty>(level);
      const bool accepts = DrawOffer::Accepts(american, board, CheckerColor::Black, difficulty);
      EXPECT_EQ(accepts, expected[level]) << c.What << " at level " << level;
      EXPECT_EQ(DrawOffer::Accepts(american, board, CheckerColor::Black, difficulty), accepts)
          << c.What << ": the same answer again";
    }
  }
}

TEST(DrawOffer, AWorkerAnswersAsTheFrameDidOnAThreadOrInSlicesWhateverItSearchedBefore) {
  const SearchRules american =
      SearchRules::From(CheckersRuleAsset::Load("rules/american.json")->Options);
  for (SearchWorker::Mode mode : {SearchWorker::Mode::Thread, SearchWorker::Mode::Slices}) {
    SearchWorker worker(mode, DrawOffer::kTableEntries);
    auto answer = [&worker](const SearchRequest& request) {
      worker.Start(request);
      std::optional<SearchResult> result;
      while (!(result = worker.Poll())) std::this_thread::sleep_for(std::chrono::microseconds(50));
      return *result;
    };
    for (const OfferCase& c : kCases) {
      const Bitboard board = Fen(c.Fen);
      const bool expected[] = {c.Easy, c.Hard, c.Expert, c.Master};
      // Downwards, so each answer follows a deeper search of the same position.
      for (int level = 3; level >= 0; --level) {
        const auto difficulty = static_cast<Difficulty>(level);
        const SearchResult result = answer(DrawOffer::Question(american, board, difficulty));
        EXPECT_EQ(DrawOffer::Judge(result, board, CheckerColor::Black, difficulty), expected[level])
            << c.What << " at level " << level
            << (mode == SearchWorker::Mode::Slices ? ", sliced" : "");
      }
    }
  }
}

}  // namespace
}  // namespace Checkers
