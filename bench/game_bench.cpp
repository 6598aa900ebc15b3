// Game-control benchmarks: writing the saved game after a user move with a history of 60
// snapshots (to the durable SQLite store and, for the serialisation alone, to memory), and
// building the whole game scene up to its first frame, headless.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/undo_performer.h"
#include "src/scene/game_scene.h"

namespace {

constexpr int Snapshots = 60;

// A game against the computer after its first move, with `Snapshots` snapshots in its history.
struct GameWithHistory {
  explicit GameWithHistory(std::shared_ptr<engine::SettingsStore> store)
      : Installed(Install(std::move(store))), Root(World) {
    Checkers::GameController* game = Checkers::GameController::Instance();
    game->ChooseMode(Checkers::GameMode::PlayerVsAI);
    Checkers::BoardController::Instance()->SetColorPlayer(Checkers::UserColor::White);
    game->StartGame();
    for (int i = 0; i < 120; ++i) World.Step(1.0 / 60.0);  // the deal
    game->CoreInstance->IsUserMadeFirstMove = true;
    for (int i = 0; i < Snapshots; ++i) game->CoreInstance->WriteUndoStates();
  }
  static bool Install(std::shared_ptr<engine::SettingsStore> store) {
    engine::Log::SetStderr(false);
    engine::Settings::Install(std::move(store));
    engine::Random::Seed(1);
    return true;
  }

  bool Installed;
  engine::Scene World;
  Checkers::GameScene Root;
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "checkers-bench-XXXXXX").string();
    Path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

void SaveGame(benchmark::State& state, std::shared_ptr<engine::SettingsStore> store) {
  GameWithHistory game(std::move(store));
  Checkers::UndoPerformer* undo = Checkers::UndoPerformer::Instance();
  if (undo->StatesData.States.size() != Snapshots) {
    state.SkipWithError("the history was not built");
    return;
  }
  for (auto _ : state) undo->SaveGame();
  const std::optional<std::string> text = engine::Settings::Store().Get(Checkers::UndoPerformer::LastGameKey);
  state.counters["bytes"] = text ? static_cast<double>(text->size()) : 0;
}

void BM_SaveGame60SnapshotsDurable(benchmark::State& state) {
  ScratchDir dir;
  std::shared_ptr<engine::SettingsStore> store = engine::SqliteSettingsStore::Open(dir.Path);
  if (!store) {
    state.SkipWithError("no settings store");
    return;
  }
  SaveGame(state, store);
}
BENCHMARK(BM_SaveGame60SnapshotsDurable)->Unit(benchmark::kMillisecond);

void BM_SaveGame60SnapshotsToMemory(benchmark::State& state) {
  SaveGame(state, std::make_shared<engine::MemorySettingsStore>());
}
BENCHMARK(BM_SaveGame60SnapshotsToMemory)->Unit(benchmark::kMillisecond);

// From nothing to the first frame: the scene, every controller, the start-up sequence (rule
// sets, tuning values, puzzle file and progress read), then one frame.
void BM_SceneStartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameWithHistory::Install(std::make_shared<engine::MemorySettingsStore>());
    engine::Scene scene;
    Checkers::GameScene root(scene);
    scene.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(scene.FrameCount());
  }
}
BENCHMARK(BM_SceneStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
