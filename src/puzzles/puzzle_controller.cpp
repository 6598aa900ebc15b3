#include "src/puzzles/puzzle_controller.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_converter.h"

namespace Checkers {
namespace {

bool ValidStatus(PuzzleStatus status) {
  const int v = static_cast<int>(status);
  return v >= 0 && v <= 3;
}

}  // namespace

void PuzzleController::GetPuzzlles() {
  _loaded = false;
  Data = PuzzleData();
  std::optional<std::string> text = engine::Resources::LoadText(FileName());
  if (!text) {
    engine::Log::Error("Puzzle file \"" + FileName() + "\" is missing; puzzles are unavailable.");
    return;
  }
  std::string error;
  auto data = engine::FromJson<PuzzleData>(*text, &error);
  if (!data) {
    engine::Log::Error("Puzzle file \"" + FileName() + "\" cannot be read (" + error +
                       "); puzzles are unavailable.");
    return;
  }
  Data = std::move(*data);
  _loaded = true;
}

// Progress stored against an earlier puzzle file would otherwise keep every puzzle added since
// locked for good. The entries are rebuilt in file order with their stored statuses; a puzzle
// new to the file is open when an open one follows it (so the open entries stay the first ones,
// which unlocking counts on), else locked; entries of puzzles that left the file go, and the
// next puzzle to unlock is the first locked one. A record that already matches the file is left
// as it is. True when anything changed.
bool PuzzleController::MatchProgressToFile() {
  std::vector<PuzzleResult> results;
  results.reserve(Data.Puzzles.size());
  std::size_t openUpTo = 0;  // one past the last entry that is not locked
  for (const PuzzleFormat& puzzle : Data.Puzzles) {
    const auto stored =
        std::find_if(_progress.Results.begin(), _progress.Results.end(),
                     [&](const PuzzleResult& r) { return r.Id == puzzle.PuzzleId; });
    results.push_back(stored != _progress.Results.end()
                          ? *stored
                          : PuzzleResult(puzzle.PuzzleId, PuzzleStatus::NonAvailable));
    if (results.back().Status != PuzzleStatus::NonAvailable) openUpTo = results.size();
  }
  for (std::size_t i = 0; i < openUpTo; ++i) {
    if (results[i].Status == PuzzleStatus::NonAvailable)
      results[i].Status = PuzzleStatus::Available;
  }
  const bool same =
      std::equal(results.begin(), results.end(), _progress.Results.begin(), _progress.Results.end(),
                 [](const PuzzleResult& a, const PuzzleResult& b) {
                   return a.Id == b.Id && a.Status == b.Status;
                 });
  if (same) return false;
  const auto locked = std::find_if(results.begin(), results.end(), [](const PuzzleResult& r) {
    return r.Status == PuzzleStatus::NonAvailable;
  });
  if (locked != results.end()) _progress.LastPuzzle = static_cast<int>(locked - results.begin());
  _progress.Results = std::move(results);
  return true;
}

PuzzleProgress PuzzleController::GetProgress() {
  engine::SettingsStore& store = engine::Settings::Store();
  if (std::optional<std::string> text = store.Get(_progressKey)) {
    std::string error;
    auto progress = engine::FromJson<PuzzleProgress>(*text, &error);
    if (progress) {
      for (const PuzzleResult& r : progress->Results) {
        if (!ValidStatus(r.Status)) {
          error = "unknown puzzle status";
          progress.reset();
          break;
        }
      }
    }
    if (progress) {
      _progress = std::move(*progress);
      _hasProgress = true;
      if (_loaded && MatchProgressToFile()) SaveProgress();
      return _progress;
    }
    engine::Log::Error("Puzzle progress cannot be read (" + error + "); it is kept under \"" +
                       RejectedProgressKey + "\" and progress starts afresh.");
    store.Set(RejectedProgressKey, *text);
    store.Delete(_progressKey);
  }
  InitProgresses();
  // Without the puzzle file the progress has no entries; stored, it would keep every puzzle
  // locked once the file is back.
  if (_loaded) SaveProgress();
  return _progress;
}

void PuzzleController::InitProgresses() {
  _progress = PuzzleProgress(OpenedPuzzlesAtStartAmount);
  for (std::size_t i = 0; i < Data.Puzzles.size(); ++i) {
    const bool open = static_cast<int>(i) < OpenedPuzzlesAtStartAmount || OpenAllPuzzles;
    _progress.Results.emplace_back(Data.Puzzles[i].PuzzleId,
                                   open ? PuzzleStatus::Available : PuzzleStatus::NonAvailable);
  }
  _hasProgress = true;
}

void PuzzleController::SaveProgress() {
  engine::Settings::Store().Set(_progressKey, engine::ToJson(_progress));
}

void PuzzleController::ClearProgress() { engine::Settings::Store().Delete(_progressKey); }

PuzzleResult* PuzzleController::GetPuzzleResultById(int id) {
  for (PuzzleResult& r : _progress.Results) {
    if (r.Id == id) return &r;
  }
  return nullptr;
}

const PuzzleFormat* PuzzleController::GetPuzzleFormatById(int id) const {
  for (const PuzzleFormat& p : Data.Puzzles) {
    if (p.PuzzleId == id) return &p;
  }
  return nullptr;
}

bool PuzzleController::IsHasNotOpenedPuzzles() const {
  if (!_hasProgress) return false;
  bool anyLocked = false;
  for (const PuzzleResult& r : _progress.Results) {
    if (r.Status == PuzzleStatus::NonAvailable) anyLocked = true;
  }
  return anyLocked && _progress.LastPuzzle < static_cast<int>(_progress.Results.size());
}

PuzzleResult* PuzzleController::UpdatePuzzleResultById(int id, PuzzleStatus newStatus) {
  PuzzleResult* result = GetPuzzleResultById(id);
  if (!result) {
    std::string message = _levelProggressNotFoundDebug;
    message.replace(message.find("{0}"), 3, std::to_string(id));
    engine::Log::Error(message);
    return nullptr;
  }
  if (result->Status != PuzzleStatus::PassedWell) result->Status = newStatus;
  SaveProgress();
  return result;
}

void PuzzleController::UpdatePuzzleStatus(int passedMoves, int optimalMoves) {
  const PuzzleStatus status =
      passedMoves <= optimalMoves ? PuzzleStatus::PassedWell : PuzzleStatus::Passed;
  const int id = CurrentPuzzle ? CurrentPuzzle->PuzzleId : 0;
  PuzzleResult* result = UpdatePuzzleResultById(id, status);
  RefreshMenuItem(id, result);
}

void PuzzleController::OpenNextPuzzle() {
  const int id = CurrentPuzzle ? CurrentPuzzle->PuzzleId : 0;
  if (PuzzleResult* current = GetPuzzleResultById(id)) {
    if (current->Status == PuzzleStatus::Passed || current->Status == PuzzleStatus::PassedWell) {
      return;
    }
  }
  const int count = static_cast<int>(_progress.Results.size());
  // LastPuzzle comes from the store: compared so that INT_MAX cannot overflow.
  if (_progress.LastPuzzle >= count) return;
  int firstLocked = -1;
  for (int i = 0; i < count; ++i) {
    if (_progress.Results[static_cast<std::size_t>(i)].Status == PuzzleStatus::NonAvailable) {
      firstLocked = i;
      break;
    }
  }
  // Nothing locked while LastPuzzle is still below the count (every puzzle opened on first
  // run): there is nothing to open, and no status may be lowered, so nothing changes.
  if (firstLocked < 0 || firstLocked != _progress.LastPuzzle) return;
  PuzzleResult& entry = _progress.Results[static_cast<std::size_t>(_progress.LastPuzzle)];
  entry.Status = PuzzleStatus::Available;
  _progress.LastPuzzle += 1;
  SaveProgress();
  RefreshMenuItem(entry.Id, &entry);
}

void PuzzleController::StartPuzzle(const PuzzleFormat& puzzleFormat) {
  PuzzlePtr puzzle = PuzzleConverter::ConvertPuzzle(&puzzleFormat);
  if (!puzzle) {
    engine::Log::Error("Puzzle " + std::to_string(puzzleFormat.PuzzleId) +
                       " cannot be started: its position is malformed.");
    return;
  }
  CurrentPuzzle = puzzle;
  TakeCurrent(&puzzleFormat);
  GameController::Instance()->StartGame();
  IsPuzzleGameActive = true;
}

void PuzzleController::StartNextPuzzle() {
  const int id = CurrentPuzzle ? CurrentPuzzle->PuzzleId : 0;
  const auto& results = _progress.Results;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].Id != id) continue;
    const std::size_t next = i + 1 == results.size() ? 0 : i + 1;
    if (next < Data.Puzzles.size()) StartPuzzle(Data.Puzzles[next]);
    return;
  }
}

bool PuzzleController::IsNextPuzzleOpen() const {
  const int id = CurrentPuzzle ? CurrentPuzzle->PuzzleId : 0;
  const auto& results = _progress.Results;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].Id != id) continue;
    const std::size_t next = i + 1 == results.size() ? 0 : i + 1;
    return next < Data.Puzzles.size() && results[next].Status != PuzzleStatus::NonAvailable;
  }
  return false;
}

bool PuzzleController::IsPuzzleOpen(int puzzleId) const {
  for (const PuzzleResult& result : _progress.Results) {
    if (result.Id == puzzleId) return result.Status != PuzzleStatus::NonAvailable;
  }
  return false;
}

void PuzzleController::SetPuzzle(int puzzleId) {
  const PuzzleFormat* format = GetPuzzleFormatById(puzzleId);
  CurrentPuzzle = PuzzleConverter::ConvertPuzzle(format);
  TakeCurrent(format);
}

void PuzzleController::SetPuzzle(const PuzzleFormat& puzzleFormat) {
  CurrentPuzzle = PuzzleConverter::ConvertPuzzle(&puzzleFormat);
  TakeCurrent(&puzzleFormat);
}

void PuzzleController::TakeCurrent(const PuzzleFormat* format) {
  CurrentPuzzleRules = format ? PuzzleRules(*format) : DefaultPuzzleRules;
  CurrentPuzzleTitle = format ? format->Title : std::string();
}

std::string PuzzleController::CurrentPuzzleCaption() const {
  if (!CurrentPuzzle) return {};
  for (std::size_t i = 0; i < Data.Puzzles.size(); ++i) {
    if (Data.Puzzles[i].PuzzleId != CurrentPuzzle->PuzzleId) continue;
    const std::string number = "Puzzle " + std::to_string(i + 1);
    return CurrentPuzzleTitle.empty() ? number : number + ": " + CurrentPuzzleTitle;
  }
  return CurrentPuzzleTitle;
}

void PuzzleController::RefreshMenuItem(int id, const PuzzleResult* result) {
  if (Menu) Menu->UpdatePuzzleItemStatus(id, result);
}

}  // namespace Checkers
