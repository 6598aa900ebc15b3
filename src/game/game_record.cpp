#include "src/game/game_record.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/log.h"
#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/search/core_bridge.h"
#include "src/search/draw_rules.h"
#include "src/search/game_notation.h"
#include "src/search/move_generator.h"

namespace Checkers {

namespace {

SearchRules RulesOf(const Core& core) { return SearchRules::From(core.GameRule->Options); }

std::tm LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

void GameRecord::Restart(const CorePtr& core, const Bitboard& board) {
  _core = core;
  if (_continued && core->GameRule && Resume(MoveGenerator(RulesOf(*core)), board)) {
    _continued = nullptr;
    return;
  }
  _continued = nullptr;
  _start = board;
  _positions.assign(1, board);
  _moves.clear();
}

bool GameRecord::Resume(const MoveGenerator& generator, const Bitboard& board) {
  std::vector<Bitboard> run;
  for (const std::string& text : _continued->QuietPositions) {
    const std::optional<Bitboard> position = GameNotation::ParseFen(text);
    if (!position) {
      engine::Log::Error("The saved game's draw record holds '" + text +
                         "', which is no position; the draw rules count from the continued one.");
      return false;
    }
    run.push_back(*position);
  }
  // The continued position is the latest of the run that is the same (a snapshot taken in the
  // middle of a chain, or before the record caught up, matches none).
  std::size_t end = run.size();
  while (end > 0 && !(run[end - 1] == board)) --end;
  if (end == 0) return false;
  run.resize(end);
  std::vector<SearchMove> moves;
  for (std::size_t i = 1; i < run.size(); ++i) {
    MoveList list;
    generator.Generate(run[i - 1], list);
    const SearchMove* step = nullptr;
    for (const SearchMove& move : list) {
      Bitboard after = run[i - 1];
      MoveGenerator::Make(after, move);
      if (after == run[i] && move.MoverIsKing && !move.IsCapture()) step = &move;
    }
    if (!step) {
      engine::Log::Error(
          "The saved game's draw record is not a run of kings' steps; the draw rules count from "
          "the continued position.");
      return false;
    }
    moves.push_back(*step);
  }
  _start = run.front();
  _positions = std::move(run);
  _moves = std::move(moves);
  return true;
}

std::shared_ptr<DrawRecord> GameRecord::DrawState() const {
  GameController* game = GameController::Instance();
  const CorePtr core = _core.lock();
  if (!core || !game || game->CoreInstance != core || _positions.empty()) return nullptr;
  auto record = std::make_shared<DrawRecord>();
  const std::size_t quiet = static_cast<std::size_t>(QuietPlies());
  for (std::size_t i = _positions.size() - 1 - std::min(quiet, _positions.size() - 1);
       i < _positions.size(); ++i)
    record->QuietPositions.push_back(GameNotation::Fen(_positions[i]));
  return record;
}

void GameRecord::LateUpdate() {
  GameController* game = GameController::Instance();
  const CorePtr core = game ? game->CoreInstance : nullptr;
  if (!core || !core->GameRule) return;
  // A chain under way is recorded once it is whole.
  if (core->IsBeatProcessActive) return;
  const Bitboard board = CoreBridge::FromCore(*core);
  if (_core.lock() != core || _positions.empty()) {
    Restart(core, board);
    return;
  }
  if (board == _positions.back()) return;
  MoveGenerator generator(RulesOf(*core));
  MoveList moves;
  generator.Generate(_positions.back(), moves);
  for (const SearchMove& move : moves) {
    Bitboard after = _positions.back();
    MoveGenerator::Make(after, move);
    if (after == board) {
      _moves.push_back(move);
      _positions.push_back(board);
      if (!core->GameEnd && IsDrawn()) {
        core->OccurGameEndActions(GameResult::Draw);
        // Nothing is offered once the game is over.
        core->CheckersWhichCanMove.clear();
        if (core->Collaborators.BoardView) core->Collaborators.BoardView->ResetCheckersChoosing();
      }
      return;
    }
  }
  for (std::size_t i = _positions.size() - 1; i-- > 0;) {
    if (_positions[i] == board) {  // an undo
      _positions.resize(i + 1);
      _moves.resize(i);
      return;
    }
  }
  Restart(core, board);
}

int GameRecord::QuietPlies() const { return DrawRules::QuietPlies(_moves); }

int GameRecord::QuietPliesForDraw() const {
  const CorePtr core = _core.lock();
  return DrawRules::QuietPliesForDraw(core && core->GameRule &&
                                      core->GameRule->Options.IsLongMoveAllow());
}

std::vector<Bitboard> GameRecord::EarlierQuietPositions() const {
  const std::size_t quiet = static_cast<std::size_t>(QuietPlies());
  if (_positions.size() < 2) return {};
  const std::size_t first = _positions.size() - 1 - std::min(quiet, _positions.size() - 1);
  return {_positions.begin() + static_cast<std::ptrdiff_t>(first), _positions.end() - 1};
}

bool GameRecord::IsDrawn() const {
  const CorePtr core = _core.lock();
  return DrawRules::IsDrawn(_positions, _moves,
                            core && core->GameRule && core->GameRule->Options.IsLongMoveAllow());
}

GameNotation::ShownBoard GameRecord::Shown(const Core& core) {
  GameNotation::ShownBoard shown;
  if (core.GameRule) {
    shown.Convention = PdnConvention::For(*core.GameRule);
    shown.ReverseBoard = core.GameRule->Options.IsReverseBoard;
  }
  const GameController* game = GameController::Instance();
  shown.UsersColor = game && game->CurrentUserColor == UserColor::Black ? CheckerColor::Black
                                                                        : CheckerColor::White;
  return shown;
}

std::vector<std::string> GameRecord::MoveLines() const {
  const CorePtr core = _core.lock();
  if (!core) return {};
  return GameNotation::NumberedMoves(_start, _moves, Shown(*core));
}

std::string GameRecord::Fen() const {
  GameController* game = GameController::Instance();
  const CorePtr running = game ? game->CoreInstance : nullptr;
  if (!running) return "";
  return GameNotation::Fen(CoreBridge::FromCore(*running), Shown(*running));
}

std::string GameRecord::Pdn() const {
  const CorePtr core = _core.lock();
  GameNotation::PdnGame pdn;
  if (!core || !core->GameRule) return "";
  pdn.Shown = Shown(*core);
  const std::tm now = LocalNow();
  char date[16];
  std::strftime(date, sizeof date, "%Y.%m.%d", &now);
  pdn.Date = date;
  GameController* game = GameController::Instance();
  // The user plays the rules engine's White, the computer or the second player its Black;
  // the tags name each by the colour it is shown in.
  const bool twoPlayers = game && game->Mode == GameMode::PlayerVsPlayer;
  auto nameOf = [&](CheckerColor engineSide) -> std::string {
    if (engineSide == CheckerColor::White) return twoPlayers ? "Player 1" : "Player";
    return twoPlayers ? "Player 2" : "Computer";
  };
  if (game && game->Mode == GameMode::Puzzle) {
    const PuzzleController* puzzles = PuzzleController::Instance();
    const std::string caption = puzzles ? puzzles->CurrentPuzzleCaption() : "";
    if (!caption.empty()) pdn.Event = caption;
  }
  pdn.White = nameOf(pdn.Shown.Shown(CheckerColor::White));
  pdn.Black = nameOf(pdn.Shown.Shown(CheckerColor::Black));
  // The game's result is the user's; PDN's is White's.
  const GameResult result = game ? game->Result() : GameResult::None;
  auto winner = [&](CheckerColor engineSide) {
    return pdn.Shown.Shown(engineSide) == CheckerColor::White ? "1-0" : "0-1";
  };
  pdn.Result = !core->GameEnd               ? "*"
               : result == GameResult::Won  ? winner(CheckerColor::White)
               : result == GameResult::Lose ? winner(CheckerColor::Black)
               : result == GameResult::Draw ? "1/2-1/2"
                                            : "*";
  pdn.Start = _start;
  pdn.Moves = _moves;
  return GameNotation::Pdn(pdn);
}

std::string GameRecord::ExportPdn() const {
  const std::string text = Pdn();
  if (text.empty() || (ExportDirectory.empty() && !OfferDownload)) {
    engine::Log::Error("No game to export, or no folder to export it to");
    return "";
  }
  const std::tm now = LocalNow();
  char name[48];
  std::strftime(name, sizeof name, "game-%Y%m%d-%H%M%S.pdn", &now);
  if (ExportDirectory.empty()) {
    OfferDownload(name, text);
    return name;
  }
  const std::string path = ExportDirectory + (ExportDirectory.back() == '/' ? "" : "/") + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    engine::Log::Error("The game could not be written to " + path);
    return "";
  }
  engine::Log::Info("The game was exported to " + path);
  return path;
}

}  // namespace Checkers
