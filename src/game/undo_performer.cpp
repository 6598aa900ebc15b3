#include "src/game/undo_performer.h"

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "src/game/game_controller.h"
#include "src/game/game_record.h"
#include "src/game/game_rules_controller.h"
#include "src/game/saved_game_store.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/rules/core.h"

namespace Checkers {
namespace {

Core* CurrentCore() {
  const CorePtr& core = GameController::Instance()->CoreInstance;
  return core.get();
}

// A rule record that names a listed type, the custom one, or none at all can be restored.
bool RuleRecordKnown(const RuleRecord& record) {
  if (record.RuleLabel.empty() || record.Type == CheckersRuleType::Unknown) return true;
  return GameRulesController::Instance()->RuleOfRecord(record) != nullptr;
}

}  // namespace

// From the user's step that passes the turn until the computer's last step of its reply,
// including the frames between the routines of a capture chain. A snapshot does not record
// the side to move, so an undo then would leave the computer to move without the user's step.
bool UndoPerformer::IsComputerTurn(const Core& core) const {
  return core.IsAiMove ||
         (!IsPlayerVsPlayer() && !core.GameEnd && core.CurrentMoveColor() == CheckerColor::Black);
}

bool UndoPerformer::IsPlayerVsPlayer() const {
  return GameController::Instance()->Mode == GameMode::PlayerVsPlayer;
}

void UndoPerformer::AddUndoState(const OrderedIdMap<SquarePtr>& /*squareStates*/,
                                 const OrderedIdMap<CheckerPtr>& checkerStates,
                                 const BoardGrid& /*boardSquares*/) {
  if (IsPlayerVsPlayer()) return;
  // A step is being made, so the position saved on going away is no longer the latest.
  DiscardAwayStates();
  AppendState(checkerStates);
}

void UndoPerformer::AppendState(const OrderedIdMap<CheckerPtr>& checkerStates) {
  GameController* game = GameController::Instance();
  StatesData.Type = game->Mode;
  StatesData.CurrentUserColor = game->CurrentUserColor;
  Core* core = CurrentCore();
  // The rules this game is played by, not the rules menu's choice for the next one.
  StatesData.RuleRec = std::make_shared<RuleRecord>(
      core && core->GameRule ? RuleRecord(*core->GameRule) : RuleRecord());
  PuzzleController* puzzles = PuzzleController::Instance();
  if (puzzles->IsPuzzleGameActive) {
    const int puzzleId = puzzles->CurrentPuzzle ? puzzles->CurrentPuzzle->PuzzleId : 0;
    StatesData.PuzzleRec = std::make_shared<PuzzleRecord>(puzzleId, core ? core->PassedMoves : 0);
  }
  StatesData.DrawRec = GameRecord::Instance()->DrawState();
  if (core) StatesData.Level = core->CurrentDifficult;
  const CheckerPtr current = core ? core->GetCurrentChecker() : nullptr;
  StatesData.States.emplace_back(checkerStates, core ? core->IsBeatProcessActive : false,
                                 current ? current->Id : 0);
}

void UndoPerformer::AddAwayState() {
  Core* core = CurrentCore();
  if (IsPlayerVsPlayer() || !core) return;
  AppendState(core->CheckersData());
  ++_awayStates;
  SaveGame();
}

void UndoPerformer::DropAwayState() {
  if (IsPlayerVsPlayer() || _awayStates == 0) return;
  StatesData.States.pop_back();
  --_awayStates;
}

void UndoPerformer::DiscardAwayStates() {
  for (; _awayStates > 0; --_awayStates) StatesData.States.pop_back();
}

void UndoPerformer::Undo() {
  Core* core = CurrentCore();
  if (IsPlayerVsPlayer() || !core || IsComputerTurn(*core)) return;
  // What is taken back is the user's last step, not the pause that came after it.
  DiscardAwayStates();
  if (StatesData.States.empty()) return;
  if (PuzzleController::Instance()->IsPuzzleGameActive && core->IsUserMadeFirstMove) {
    core->PassedMoves -= 1;
    core->InitPassedMoveText();
  }
  UndoStates snapshot = std::move(StatesData.States.back());
  StatesData.States.pop_back();
  // No squares are kept: the board is rebuilt from the pieces.
  core->PrepareBoardAction(BoardGrid{}, snapshot.CheckersDataPos);
  core->IsBeatProcessActive = snapshot.BeatProcessActivity;
  core->SetCurrentChecker(snapshot.CurrentCheckerId);
  core->IsUserMove = true;
  if (core->IsBeatProcessActive) {
    core->ClearAvailableSquares();
    core->FindAvailableSquares(snapshot.CurrentCheckerId, true);
    if (IBoardView* view = core->Collaborators.BoardView)
      view->ChooseChecker(snapshot.CurrentCheckerId);
  }
  ActivateUndoButton();
}

void UndoPerformer::ActivateUndoButton() {
  if (IsPlayerVsPlayer()) return;
  Core* core = CurrentCore();
  const bool enabled =
      !StatesData.States.empty() && core && core->IsUserMadeFirstMove && !IsComputerTurn(*core);
  if (_undoButton) _undoButton->Interactable = enabled;
}

void UndoPerformer::ResetUndoStates() {
  if (IsPlayerVsPlayer()) return;
  ClearUndoRecord();
  ActivateUndoButton();
}

void UndoPerformer::ClearUndoRecord() {
  StatesData.RuleRec = nullptr;
  StatesData.PuzzleRec = nullptr;
  StatesData.DrawRec = nullptr;
  StatesData.States.clear();
  _awayStates = 0;
}

void UndoPerformer::SaveGame() {
  Core* core = CurrentCore();
  if (IsPlayerVsPlayer() || !core || !core->IsUserMadeFirstMove) return;
  engine::SettingsStore& store = engine::Settings::Store();
  // The batch replaces whatever is stored, so a removal still waiting is part of it: the
  // first move of a continued game swaps the old record for the new one in one write.
  _removalWaiting = false;
  store.Apply(_stored.ChangesToSave(store, StatesData));
}

std::shared_ptr<UndoData> UndoPerformer::ReadStored(bool load) {
  if (_removalWaiting) return nullptr;
  engine::SettingsStore& store = engine::Settings::Store();
  auto record = std::make_shared<UndoData>();
  std::string why;
  bool ok = load ? _stored.Load(store, *record, &why)
                 : SavedGameStore::Read(store, _lastGameKey, *record, &why);
  if (!ok && why.empty()) return nullptr;  // nothing stored
  if (ok && record->RuleRec && !RuleRecordKnown(*record->RuleRec)) {
    ok = false;
    why = "its rule set is not known";
  }
  if (ok) return record;
  engine::Log::Error("The saved game cannot be restored (" + why + "); it is kept under \"" +
                     RejectedGameKey + "\" and not offered.");
  const std::vector<std::string> texts = SavedGameStore::RawTexts(store, _lastGameKey);
  std::vector<engine::SettingsChange> changes = _stored.ChangesToRemove(store);
  changes.push_back(
      {RejectedGameKey,
       texts.size() == 1
           ? texts[0]
           : engine::Json(texts).dump(-1, ' ', false, engine::Json::error_handler_t::replace)});
  store.Apply(changes);
  return nullptr;
}

void UndoPerformer::LoadGame() {
  if (std::shared_ptr<UndoData> record = ReadStored(true)) {
    StatesData = std::move(*record);
    _awayStates = 0;
  }
}

bool UndoPerformer::IsHasGame() {
  std::shared_ptr<UndoData> record = ReadStored(false);
  return record && !record->States.empty();
}

std::shared_ptr<UndoData> UndoPerformer::GetLastGame() {
  std::shared_ptr<UndoData> record = ReadStored(false);
  return record && !record->States.empty() ? record : nullptr;
}

void UndoPerformer::DeleteLastGame() {
  if (IsPlayerVsPlayer()) return;
  // Done at the end of the frame unless a save comes first and takes its place.
  _removalWaiting = true;
}

void UndoPerformer::RemoveWaitingRecord() {
  if (!_removalWaiting) return;
  _removalWaiting = false;
  engine::SettingsStore& store = engine::Settings::Store();
  store.Apply(_stored.ChangesToRemove(store));
}

void UndoPerformer::Update() { RemoveWaitingRecord(); }

void UndoPerformer::OnDisable() { RemoveWaitingRecord(); }

}  // namespace Checkers
