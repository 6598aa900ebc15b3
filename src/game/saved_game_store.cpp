#include "src/game/saved_game_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace Checkers {

namespace {

using Json = nlohmann::json;

// Far beyond any game; a header naming more is not read.
constexpr std::size_t MaxStates = 100000;

enum PieceFlag : int { CapturedFlag = 1, CrownedFlag = 2, BlackFlag = 4 };

struct SavedGameHeader {
  std::optional<std::int64_t> StateCount;
};
ENGINE_JSON_RECORD(SavedGameHeader, StateCount)

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::string StateKeyOf(const std::string& key, std::size_t index) {
  return key + ".State." + std::to_string(index);
}

// The header's count, or none for a record of the old form; false when it is no header.
bool ReadHeaderCount(const std::string& text, std::optional<std::int64_t>& count) {
  SavedGameHeader header;
  if (!engine::ReadJsonInto(text, header)) return false;
  count = header.StateCount;
  return true;
}

}  // namespace

std::string SavedGameStore::StateKey(std::size_t index) const { return StateKeyOf(_key, index); }

std::size_t SavedGameStore::EndOfStates(const engine::SettingsStore& store,
                                        std::size_t from) const {
  std::size_t end = from;
  while (end < MaxStates && store.Has(StateKey(end))) ++end;
  return end;
}

std::size_t SavedGameStore::StoredStateCount(const engine::SettingsStore& store,
                                             const std::string& key) {
  std::optional<std::string> text = store.Get(key);
  std::optional<std::int64_t> count;
  if (!text || !ReadHeaderCount(*text, count) || !count || *count < 0) return 0;
  return static_cast<std::size_t>(std::min<std::int64_t>(*count, MaxStates));
}

bool SavedGameStore::Read(const engine::SettingsStore& store, const std::string& key, UndoData& out,
                          std::string* why) {
  if (why) why->clear();
  std::optional<std::string> text = store.Get(key);
  if (!text) return false;
  UndoData record;
  if (!ParseSavedGame(*text, record, why)) return false;
  std::optional<std::int64_t> count;
  if (!ReadHeaderCount(*text, count)) return Fail(why, "snapshot count is not a number");
  if (count) {
    if (!record.States.empty()) return Fail(why, "snapshots both in the header and apart");
    if (*count < 0 || static_cast<std::uint64_t>(*count) > MaxStates) {
      return Fail(why, "snapshot count out of range");
    }
    record.States.reserve(static_cast<std::size_t>(*count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(*count); ++i) {
      const std::string at = "snapshot " + std::to_string(i) + ": ";
      std::optional<std::string> row = store.Get(StateKeyOf(key, i));
      if (!row) return Fail(why, at + "missing");
      UndoStates snapshot;
      std::string reason;
      if (!DecodeSnapshot(*row, snapshot, &reason) || !CheckSnapshot(snapshot, &reason)) {
        return Fail(why, at + reason);
      }
      record.States.push_back(std::move(snapshot));
    }
  }
  out = std::move(record);
  return true;
}

std::vector<std::string> SavedGameStore::RawTexts(const engine::SettingsStore& store,
                                                  const std::string& key) {
  std::vector<std::string> texts;
  std::optional<std::string> header = store.Get(key);
  if (!header) return texts;
  texts.push_back(*header);
  const std::size_t count = StoredStateCount(store, key);
  for (std::size_t i = 0; i < count; ++i) {
    if (std::optional<std::string> row = store.Get(StateKeyOf(key, i))) texts.push_back(*row);
  }
  return texts;
}

bool SavedGameStore::Load(const engine::SettingsStore& store, UndoData& out, std::string* why) {
  _storedSerials.clear();
  if (!Read(store, _key, out, why)) return false;
  // A record of the old form has no snapshot keys: its first save writes them all.
  if (StoredStateCount(store, _key) == out.States.size()) {
    for (const UndoStates& snapshot : out.States) _storedSerials.push_back(snapshot.Serial);
  }
  return true;
}

std::vector<engine::SettingsChange> SavedGameStore::ChangesToSave(
    const engine::SettingsStore& store, UndoData& data) {
  const std::size_t stored = StoredStateCount(store, _key);
  // Stored snapshots this store did not write (another run's, or the old form's) are
  // rewritten rather than trusted.
  if (_storedSerials.size() != stored) _storedSerials.clear();

  std::vector<engine::SettingsChange> changes;
  const std::size_t count = data.States.size();
  for (std::size_t i = 0; i < count; ++i) {
    const UndoStates& snapshot = data.States[i];
    if (i < _storedSerials.size() && _storedSerials[i] == snapshot.Serial) continue;
    changes.push_back({StateKey(i), EncodeSnapshot(snapshot)});
  }
  const std::size_t end = EndOfStates(store, count);
  for (std::size_t i = count; i < end; ++i) changes.push_back({StateKey(i), std::nullopt});

  std::vector<UndoStates> states;
  states.swap(data.States);
  engine::Json header = engine::ToJsonValue(data);
  data.States.swap(states);
  header["StateCount"] = count;
  changes.push_back({_key, header.dump(-1, ' ', false, engine::Json::error_handler_t::replace)});

  _storedSerials.resize(count);
  for (std::size_t i = 0; i < count; ++i) _storedSerials[i] = data.States[i].Serial;
  return changes;
}

std::vector<engine::SettingsChange> SavedGameStore::ChangesToRemove(
    const engine::SettingsStore& store) {
  std::vector<engine::SettingsChange> changes;
  const std::size_t end = EndOfStates(store, 0);
  for (std::size_t i = 0; i < end; ++i) changes.push_back({StateKey(i), std::nullopt});
  changes.push_back({_key, std::nullopt});
  _storedSerials.clear();
  return changes;
}

std::string SavedGameStore::EncodeSnapshot(const UndoStates& snapshot) {
  std::string text =
      "{\"CurrentCheckerId\":" + std::to_string(snapshot.CurrentCheckerId) +
      ",\"BeatProcessActivity\":" + (snapshot.BeatProcessActivity ? "true" : "false") +
      ",\"Pieces\":[";
  bool first = true;
  for (const CheckerPositions& piece : snapshot.CheckersDataPos) {
    const int flags = (piece.IsBeat ? CapturedFlag : 0) | (piece.IsSuperChecker ? CrownedFlag : 0) |
                      (piece.Color == CheckerColor::Black ? BlackFlag : 0);
    text += (first ? "[" : ",[") + std::to_string(piece.Id) + "," +
            std::to_string(piece.Pos.X + 8 * piece.Pos.Y) + "," + std::to_string(flags) + "]";
    first = false;
  }
  text += "]}";
  return text;
}

bool SavedGameStore::DecodeSnapshot(const std::string& text, UndoStates& out, std::string* why) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(why, "not a snapshot");
  UndoStates snapshot;
  auto current = j.find("CurrentCheckerId");
  if (current == j.end() || !current->is_number_integer()) return Fail(why, "no chosen piece");
  const std::int64_t currentId = current->get<std::int64_t>();
  if (currentId < 0 || currentId > 64) return Fail(why, "chosen piece out of range");
  snapshot.CurrentCheckerId = static_cast<int>(currentId);
  auto beat = j.find("BeatProcessActivity");
  if (beat == j.end() || !beat->is_boolean()) return Fail(why, "no capture state");
  snapshot.BeatProcessActivity = beat->get<bool>();
  auto pieces = j.find("Pieces");
  if (pieces == j.end() || !pieces->is_array() || pieces->size() > 64) {
    return Fail(why, "no list of pieces");
  }
  for (const Json& piece : *pieces) {
    if (!piece.is_array() || piece.size() != 3 ||
        !std::all_of(piece.begin(), piece.end(),
                     [](const Json& v) { return v.is_number_integer(); })) {
      return Fail(why, "a piece is not [id, square, flags]");
    }
    const std::int64_t id = piece[0].get<std::int64_t>();
    const std::int64_t square = piece[1].get<std::int64_t>();
    const std::int64_t flags = piece[2].get<std::int64_t>();
    if (id < 1 || id > 64) return Fail(why, "piece id out of range");
    if (square < 0 || square > 63) return Fail(why, "piece off the board");
    if (flags < 0 || flags > (CapturedFlag | CrownedFlag | BlackFlag))
      return Fail(why, "unknown piece flags");
    snapshot.CheckersDataPos.emplace_back(
        static_cast<int>(id), Position(static_cast<int>(square % 8), static_cast<int>(square / 8)),
        (flags & CapturedFlag) != 0, (flags & CrownedFlag) != 0,
        (flags & BlackFlag) ? CheckerColor::Black : CheckerColor::White);
  }
  out = std::move(snapshot);
  return true;
}

}  // namespace Checkers
