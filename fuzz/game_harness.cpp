#include "fuzz/game_harness.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/resources.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/rules/core.h"

namespace fuzz {

namespace {

constexpr double FrameTime = 1.0 / 60.0;

// Removed when the process ends; the game itself is left to the operating system.
std::string& ScratchRoot() {
  static std::string root;
  return root;
}

std::string ScratchCopyOfAssets() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "checkers-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "";
  fs::copy(CHECKERS_FUZZ_ASSETS, pattern, fs::copy_options::recursive);
  ScratchRoot() = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchRoot(), ignored);
  });
  return pattern;
}

}  // namespace

FuzzGame& FuzzGame::Get() {
  static FuzzGame game;
  return game;
}

FuzzGame::FuzzGame()
    : _assets(ScratchCopyOfAssets()), _store(std::make_shared<engine::MemorySettingsStore>()) {
  engine::Log::SetStderr(false);
  engine::Resources::SetRoot(_assets);
  engine::Settings::Install(_store);
  engine::Random::Seed(1);
  _scene = std::make_unique<engine::Scene>();
  _root = std::make_unique<Checkers::GameScene>(*_scene);
  // Half a second of game time a frame: glides, deals and the computer's wait end within a
  // frame or two, so an input plays several steps for little time.
  _scene->TimeScale(30.0f);
  Step(2);
}

engine::MemorySettingsStore& FuzzGame::FreshStore() {
  // The last input's frame: what it stopped or finished leaves the scene's lists, which would
  // otherwise grow with every input that never steps a frame.
  Step(1);
  _store = std::make_shared<engine::MemorySettingsStore>();
  engine::Settings::Install(_store);
  return *_store;
}

void FuzzGame::WriteAsset(const std::string& relativePath, std::string_view text) const {
  std::ofstream(_assets + "/" + relativePath, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void FuzzGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) _scene->Step(FrameTime);
}

void FuzzGame::PlaySteps(int steps) {
  Checkers::GameController* game = Checkers::GameController::Instance();
  Checkers::BoardController* board = Checkers::BoardController::Instance();
  for (int step = 0; step < steps; ++step) {
    bool ready = false;
    for (int frame = 0; frame < 60 && !ready; ++frame) {
      const Checkers::CorePtr& core = game->CoreInstance;
      if (!core || core->GameEnd) return;
      ready = !board->IsBoardPreparing() && !core->IsAiMove &&
              core->CurrentMoveColor() == Checkers::CheckerColor::White;
      if (!ready) Step(1);
    }
    const Checkers::CorePtr core = game->CoreInstance;
    if (!ready || !core) return;
    const std::set<int> movable = board->HighlightedCheckers();
    if (movable.empty()) return;
    board->OnCheckerClicked(*movable.begin());
    const auto offered = core->AllAvailableSquares();
    if (offered.empty()) return;
    board->OnSquareClicked(offered.front()->Id);
  }
}

std::vector<std::string_view> SplitAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts;
  const char* text = reinterpret_cast<const char*>(data);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i == size || text[i] == '\0') {
      parts.emplace_back(text + start, i - start);
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace fuzz
