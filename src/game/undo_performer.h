#pragma once
// Keeps the undo history of the game in progress, which is also the saved game: a snapshot
// before each of the user's steps, written to the settings store after each of them and when
// the application goes away. Only games against the computer and puzzles have a history.
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "src/game/saved_game_store.h"
#include "src/game/singleton.h"
#include "src/game/undo_data.h"
#include "src/rules/core_collaborators.h"

namespace Checkers {

class Core;

class UndoPerformer : public Singleton<UndoPerformer>, public IUndoHistory {
 public:
  static constexpr const char* LastGameKey = "LastGameKey";
  // Where a stored saved game that cannot be restored is kept aside.
  static constexpr const char* RejectedGameKey = "LastGameKey.Rejected";

  UndoData StatesData;

  // The undo control, given by the scene; only its enabled state is changed here.
  void SetUndoButton(engine::Button* undoButton) { _undoButton = undoButton; }

  void AddUndoState(const OrderedIdMap<SquarePtr>& squareStates,
                    const OrderedIdMap<CheckerPtr>& checkerStates,
                    const BoardGrid& boardSquares) override;
  void Undo();
  // Going away: a snapshot of the position as it stands, saved at once. Coming back takes it
  // off the history again and leaves the board alone: nothing on it changed meanwhile, and a
  // rebuild would count as an undo.
  void AddAwayState();
  void DropAwayState();
  const UndoStates& GetLastState() const { return StatesData.States.back(); }
  bool IsHasUndoState() const override { return !StatesData.States.empty(); }
  void ActivateUndoButton() override;
  void ResetUndoStates() override;
  void ClearUndoRecord();
  void SaveGame() override;
  void LoadGame();
  bool IsHasGame();
  std::shared_ptr<UndoData> GetLastGame();
  void DeleteLastGame() override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Button* _undoButton = nullptr;
  bool IsPlayerVsPlayer() const;
  bool IsComputerTurn(const Core& core) const;
  void AppendState(const OrderedIdMap<CheckerPtr>& checkerStates);
  void DiscardAwayStates();
  // The stored record, checked; a bad one is logged, moved aside and counts as none. `load`:
  // the record becomes the history, so its snapshots need not be written again.
  std::shared_ptr<UndoData> ReadStored(bool load);
  void RemoveWaitingRecord();

  const std::string _lastGameKey = LastGameKey;
  int _awayStates = 0;  // snapshots at the end of the history taken on going away
  SavedGameStore _stored{LastGameKey};
  // DeleteLastGame was called and neither a save nor the end of the frame has followed.
  bool _removalWaiting = false;
};

}  // namespace Checkers
