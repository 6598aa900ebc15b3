// Standard notation, FEN and PDN of the search's board.
#include <gtest/gtest.h>

#include "src/rules/checkers_rule_asset.h"
#include "src/search/core_bridge.h"
#include "src/search/draw_rules.h"
#include "src/search/game_notation.h"
#include "src/search/move_generator.h"

namespace Checkers {
namespace {

TEST(GameNotation, SquaresAreNumberedFromTheFarRowAndMovesJoinThem) {
  using namespace BoardGeometry;
  EXPECT_EQ(GameNotation::SquareNumber(SquareAt(1, 7)), 1);   // b8
  EXPECT_EQ(GameNotation::SquareNumber(SquareAt(7, 7)), 4);   // h8
  EXPECT_EQ(GameNotation::SquareNumber(SquareAt(0, 0)), 29);  // a1
  EXPECT_EQ(GameNotation::SquareNumber(SquareAt(6, 0)), 32);  // g1
  MoveGenerator generator(
      SearchRules::From(CheckersRuleAsset::Load("rules/american.json")->Options));
  MoveList moves;
  generator.Generate(Bitboard::Start(), moves);
  std::vector<std::string> texts;
  for (const SearchMove& move : moves) texts.push_back(GameNotation::MoveText(move));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"21-17", "22-17", "22-18", "23-18", "23-19", "24-19",
                                             "24-20"}));
  std::string error;
  const Bitboard chain =
      CoreBridge::FromNotation(*BoardNotation::Parse("W:Wc3:Bd4,f6", error), false);
  moves.Clear();
  generator.Generate(chain, moves);
  ASSERT_EQ(moves.Size(), 1u);
  EXPECT_EQ(GameNotation::MoveText(moves[0]), "22x15x8");
}

TEST(GameNotation, FenReadsBackWhatItWritesAndNothingElse) {
  std::string error;
  for (const char* position : {"W:Wc3,Kh6:Bb8,Kd4", "B:WKa1:Bh8", "W:W:Bb8", "B:Wa1,c1,e1:B"}) {
    const Bitboard board = CoreBridge::FromNotation(*BoardNotation::Parse(position, error), false);
    EXPECT_EQ(GameNotation::ParseFen(GameNotation::Fen(board)), board) << position;
  }
  EXPECT_EQ(GameNotation::ParseFen("B:B1,K2:W32"), GameNotation::ParseFen("B:W32:B1,K2"));
  for (const char* bad :
       {"", "W", "W:W1", "X:W1:B2", "W:W1:B1", "W:W1,1:B2", "W:W0:B2", "W:W33:B2", "W:W1,:B2",
        "W:W1:W2", "W:W1:B2:B3", "W:Wx:B2", "W:W123:B2", "W:KW1:B2"}) {
    EXPECT_FALSE(GameNotation::ParseFen(bad)) << bad;
  }
}

TEST(GameNotation, NumberedMovesPairWhiteWithBlackAndMarkABlackStart) {
  const SearchRules american =
      SearchRules::From(CheckersRuleAsset::Load("rules/american.json")->Options);
  MoveGenerator generator(american);
  // Plays the first generated move `plies` times from `start`.
  auto play = [&generator](Bitboard board, int plies) {
    std::vector<SearchMove> moves;
    for (int i = 0; i < plies; ++i) {
      MoveList list;
      generator.Generate(board, list);
      moves.push_back(list[0]);
      MoveGenerator::Make(board, list[0]);
    }
    return moves;
  };
  EXPECT_TRUE(GameNotation::NumberedMoves(Bitboard::Start(), {}).empty());
  const std::vector<std::string> white =
      GameNotation::NumberedMoves(Bitboard::Start(), play(Bitboard::Start(), 3));
  ASSERT_EQ(white.size(), 2u);
  EXPECT_EQ(white[0].rfind("1. ", 0), 0u);
  EXPECT_EQ(std::count(white[0].begin(), white[0].end(), ' '), 2) << white[0];
  EXPECT_EQ(white[1].rfind("2. ", 0), 0u);
  EXPECT_EQ(std::count(white[1].begin(), white[1].end(), ' '), 1) << white[1];
  Bitboard blackFirst = Bitboard::Start();
  blackFirst.SideToMove = CheckerColor::Black;
  const std::vector<std::string> black =
      GameNotation::NumberedMoves(blackFirst, play(blackFirst, 2));
  ASSERT_EQ(black.size(), 2u);
  EXPECT_EQ(black[0].rfind("1. ... ", 0), 0u) << black[0];
  EXPECT_EQ(black[1].rfind("2. ", 0), 0u) << black[1];
}

TEST(GameNotation, FenListsEachSidesSquaresInOrderWithKingsMarked) {
  EXPECT_EQ(GameNotation::Fen(Bitboard::Start()),
            "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12");
  std::string error;
  const Bitboard board =
      CoreBridge::FromNotation(*BoardNotation::Parse("B:WKa1,c3:Bh8", error), false);
  EXPECT_EQ(GameNotation::Fen(board), "B:W22,K29:B4");
}

TEST(GameNotation, PdnHasTheTagsTheNumberedMovesAndTheResult) {
  GameNotation::PdnGame game;  // English draughts, in the rules engine's colours
  game.Date = "2026.12.24";
  game.Result = "1/2-1/2";
  game.Start = Bitboard::Start();
  MoveGenerator generator(
      SearchRules::From(CheckersRuleAsset::Load("rules/american.json")->Options));
  Bitboard board = game.Start;
  for (int ply = 0; ply < 3; ++ply) {
    MoveList moves;
    generator.Generate(board, moves);
    game.Moves.push_back(moves[0]);
    MoveGenerator::Make(board, moves[0]);
  }
  const std::string pdn = GameNotation::Pdn(game);
  EXPECT_NE(pdn.find("[GameType \"21\"]\n"), std::string::npos) << pdn;
  EXPECT_NE(pdn.find("[Date \"2026.12.24\"]\n"), std::string::npos);
  EXPECT_NE(pdn.find("[Result \"1/2-1/2\"]\n"), std::string::npos);
  EXPECT_EQ(pdn.find("[Variant"), std::string::npos) << "a standard variant needs no name";
  // English draughts starts with Black to move: White's first move needs the position.
  EXPECT_NE(pdn.find("[SetUp \"1\"]\n[FEN \"W:W21,22,23,24,25,26,27,28,29,30,31,32:"
                     "B1,2,3,4,5,6,7,8,9,10,11,12\"]\n"),
            std::string::npos)
      << pdn;
  EXPECT_NE(pdn.find("1. " + GameNotation::MoveText(game.Moves[0]) + " " +
                     GameNotation::MoveText(game.Moves[1]) + " 2. " +
                     GameNotation::MoveText(game.Moves[2]) + " 1/2-1/2\n"),
            std::string::npos)
      << pdn;
  game.Start.SideToMove = CheckerColor::Black;
  game.Moves.resize(1);
  EXPECT_EQ(GameNotation::Pdn(game).find("[FEN"), std::string::npos) << "the standard start";
  EXPECT_NE(GameNotation::Pdn(game).find("1... "), std::string::npos);
}

}  // namespace
}  // namespace Checkers

namespace Checkers {
namespace {

// Positions that differ from each other, reached by kings' plain steps (or by a man's step).
std::pair<std::vector<Bitboard>, std::vector<SearchMove>> Walk(int plies, int manStepAt = -1) {
  std::vector<Bitboard> positions(1);
  std::vector<SearchMove> moves;
  for (int i = 0; i < plies; ++i) {
    SearchMove move;
    move.Landings = 1;
    move.MoverIsKing = i != manStepAt;
    moves.push_back(move);
    Bitboard b;
    b.White = static_cast<BoardGeometry::Mask>(i + 1);
    positions.push_back(b);
  }
  return {positions, moves};
}

TEST(DrawRules, FortyMovesEachOfKingsAloneDrawUnderShortKingsAndFifteenUnderFlyingKings) {
  for (bool longKings : {false, true}) {
    const int limit = DrawRules::QuietPliesForDraw(longKings);
    EXPECT_EQ(limit, longKings ? 30 : 80);
    auto [before, beforeMoves] = Walk(limit - 1);
    EXPECT_FALSE(DrawRules::IsDrawn(before, beforeMoves, longKings));
    auto [at, atMoves] = Walk(limit);
    EXPECT_TRUE(DrawRules::IsDrawn(at, atMoves, longKings));
    // A man's step starts the count again.
    auto [reset, resetMoves] = Walk(limit + 5, 10);
    EXPECT_FALSE(DrawRules::IsDrawn(reset, resetMoves, longKings));
  }
}

TEST(DrawRules, TheThirdOccurrenceDrawsButNotAcrossAManStep) {
  auto [positions, moves] = Walk(8);
  positions[4] = positions[0];
  positions[8] = positions[0];
  EXPECT_TRUE(DrawRules::IsDrawn(positions, moves, false));
  positions.pop_back();
  moves.pop_back();
  EXPECT_FALSE(DrawRules::IsDrawn(positions, moves, false));
  auto [split, splitMoves] = Walk(8, 2);
  split[4] = split[0];
  split[8] = split[0];
  EXPECT_FALSE(DrawRules::IsDrawn(split, splitMoves, false));
}

}  // namespace
}  // namespace Checkers
