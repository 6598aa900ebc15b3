// Game-control benchmarks: writing the saved game after a user move, at several lengths of
// the game's history (the figure should not grow with it): the frame thread's share through the
// store the game installs (memory at once, disk from a writer thread), the same until the
// write is on disk, and to memory alone; then building the whole game scene up to its first
// frame, headless.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/background_settings_store.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/undo_performer.h"
#include "src/rules/core.h"
#include "src/scene/game_scene.h"

namespace {

// A game against the computer after its first move, with `snapshots` snapshots in its history,
// all of them saved.
struct GameWithHistory {
  GameWithHistory(std::shared_ptr<engine::SettingsStore> store, int snapshots)
      : Installed(Install(std::move(store))), Root(World) {
    Checkers::GameController* game = Checkers::GameController::Instance();
    game->ChooseMode(Checkers::GameMode::PlayerVsAI);
    Checkers::BoardController::Instance()->SetColorPlayer(Checkers::UserColor::White);
    game->StartGame();
    for (int i = 0; i < 120; ++i) World.Step(1.0 / 60.0);  // the deal
    game->CoreInstance->IsUserMadeFirstMove = true;
    for (int i = 0; i < snapshots; ++i) game->CoreInstance->WriteUndoStates();
    Checkers::UndoPerformer::Instance()->SaveGame();
    engine::Settings::Store().Flush();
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
    std::string pattern =
        (std::filesystem::temp_directory_path() / "checkers-bench-XXXXXX").string();
    Path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

enum class Until { Taken, OnDisk };

// One iteration is a user move's save: a snapshot more, then SaveGame. The snapshot is taken
// back outside the timing of the next one, so the history keeps its length.
void SaveAfterAMove(benchmark::State& state, std::shared_ptr<engine::SettingsStore> store,
                    Until until) {
  const int snapshots = static_cast<int>(state.range(0));
  GameWithHistory game(store, snapshots);
  Checkers::UndoPerformer* undo = Checkers::UndoPerformer::Instance();
  Checkers::Core* core = Checkers::GameController::Instance()->CoreInstance.get();
  if (static_cast<int>(undo->StatesData.States.size()) != snapshots) {
    state.SkipWithError("the history was not built");
    return;
  }
  for (auto _ : state) {
    core->WriteUndoStates();
    undo->SaveGame();
    if (until == Until::OnDisk) store->Flush();
    state.PauseTiming();
    undo->StatesData.States.pop_back();
    state.ResumeTiming();
  }
  store->Flush();
  std::size_t bytes = 0;
  for (int i = 0; i <= snapshots; ++i) {
    const std::string key = i == 0 ? "LastGameKey" : "LastGameKey.State." + std::to_string(i - 1);
    if (auto text = store->Get(key)) bytes += text->size();
  }
  state.counters["stored_bytes"] = static_cast<double>(bytes);
}

std::shared_ptr<engine::SettingsStore> DurableStore(const ScratchDir& dir) {
  auto durable = engine::SqliteSettingsStore::Open(dir.Path);
  if (!durable) return nullptr;
  return std::make_shared<engine::BackgroundSettingsStore>(std::move(durable));
}

// Game lengths, in snapshots, at which a save after a move is timed.
void SnapshotCounts(benchmark::internal::Benchmark* bench) {
  for (int snapshots : {10, 60, 250, 1000, 4000}) bench->Arg(snapshots);
}

void BM_SaveGameAfterAMove(benchmark::State& state) {
  ScratchDir dir;
  auto store = DurableStore(dir);
  if (!store) return state.SkipWithError("no settings store");
  SaveAfterAMove(state, store, Until::Taken);
}
BENCHMARK(BM_SaveGameAfterAMove)->Apply(SnapshotCounts)->Unit(benchmark::kMicrosecond);

void BM_SaveGameAfterAMoveUntilOnDisk(benchmark::State& state) {
  ScratchDir dir;
  auto store = DurableStore(dir);
  if (!store) return state.SkipWithError("no settings store");
  SaveAfterAMove(state, store, Until::OnDisk);
}
BENCHMARK(BM_SaveGameAfterAMoveUntilOnDisk)->Apply(SnapshotCounts)->Unit(benchmark::kMicrosecond);

void BM_SaveGameAfterAMoveToMemory(benchmark::State& state) {
  SaveAfterAMove(state, std::make_shared<engine::MemorySettingsStore>(), Until::Taken);
}
BENCHMARK(BM_SaveGameAfterAMoveToMemory)->Apply(SnapshotCounts)->Unit(benchmark::kMicrosecond);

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
