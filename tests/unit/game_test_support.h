#pragma once
// The whole game, headless, for tests: a resource root of its own (the shipped config and rule
// sets plus the test puzzle file), a settings store the test keeps, a seeded random source, and
// the script driver the program uses. A store outlives the game it was installed for, so a test
// can build a second game on it as a restarted program would.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/resources.h"
#include "engine/storage/settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/game/undo_performer.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/scene/game_scene.h"
#include "storage_test_support.h"

namespace game_test {

using Json = nlohmann::json;

// The test puzzle file (tests/fixtures/puzzles/PuzzlesTest.json), in file order:
//   11: White c3, Black b2; one capture wins. Optimal 1.
//   12: White g7, Black f6 d4 a1; a two-step capture, the computer's only reply, a capture
//       that wins: three user steps. Optimal 3. Titled "Chain to the end".
//   13: as 11, optimal 0, so its win grades Passed.
//   14: a square off the board ("c9"): cannot be started.
// Two puzzles are open on first run.
inline constexpr int ChainPuzzleWhite = 10;  // on square 9, captures to 27, then to 45
inline constexpr int ChainPuzzleLastBlack = 64;

// A copy of the shipped config/, rules/, textures/ and sounds/ with the test puzzles and test-mode
// scene settings.
class AssetRoot {
 public:
  AssetRoot() {
    namespace fs = std::filesystem;
    const fs::path from = CHECKERS_ASSET_DIR;
    const fs::path to = _dir.Path;
    fs::copy(from / "config", to / "config", fs::copy_options::recursive);
    fs::copy(from / "rules", to / "rules", fs::copy_options::recursive);
    // The board's textures, the title's font and the sound clips, which the scene loads.
    fs::copy(from / "textures", to / "textures", fs::copy_options::recursive);
    fs::copy(from / "fonts", to / "fonts", fs::copy_options::recursive);
    fs::copy(from / "sounds", to / "sounds", fs::copy_options::recursive);
    fs::copy_file(from / engine::Resources::IndexFileName, to / engine::Resources::IndexFileName);
    fs::create_directories(to / "puzzles");
    fs::copy_file(fs::path(CHECKERS_TEST_FIXTURES) / "puzzles" / "PuzzlesTest.json",
                  to / "puzzles" / "PuzzlesTest.json");
    Write("config/scene.json",
          R"({"OpenedPuzzlesAtStartAmount": 2, "OpenAllPuzzles": false, "IsTestMode": true,)"
          R"( "PuzzlesFileName": "Puzzles", "PuzzlesTestFileName": "PuzzlesTest"})");
  }
  void Write(const std::string& relative, const std::string& text) const {
    storage_test::WriteFile(_dir / relative, text);
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(_dir / relative); }
  const std::string& Path() const { return _dir.Path; }

 private:
  storage_test::TempDir _dir;
};

// Points the resources at a root for the life of the guard.
class ResourceRoot {
 public:
  explicit ResourceRoot(const AssetRoot& root) { engine::Resources::SetRoot(root.Path()); }
  ~ResourceRoot() { engine::Resources::SetRoot(""); }
  ResourceRoot(const ResourceRoot&) = delete;
  ResourceRoot& operator=(const ResourceRoot&) = delete;
};

// One run of the game program, in process.
class Game {
 public:
  static constexpr double FrameTime = 1.0 / 60.0;

  explicit Game(std::shared_ptr<engine::SettingsStore> store, std::uint32_t seed = 1)
      : _store(Install(std::move(store), seed)),
        Root(Scene),
        Runner(
            Root, [this](double dt) { Scene.Step(dt); }, Out, Err) {}

  // Runs script lines; false (with the runner's complaint in Err) at a bad line.
  bool Run(const std::string& script) {
    std::istringstream in(script);
    return Runner.Run(in, "test") == 0;
  }
  Json Dump() const { return Json::parse(Runner.Dump()); }
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5); ++i) Scene.Step(FrameTime);
  }

  Checkers::GameController& Controller() const { return *Checkers::GameController::Instance(); }
  Checkers::Core& Core() const { return *Controller().CoreInstance; }
  Checkers::UndoPerformer& Undo() const { return *Checkers::UndoPerformer::Instance(); }
  Checkers::PuzzleController& Puzzles() const { return *Checkers::PuzzleController::Instance(); }
  Checkers::GameRulesController& Rules() const {
    return *Checkers::GameRulesController::Instance();
  }
  Checkers::BoardController& Board() const { return *Checkers::BoardController::Instance(); }
  engine::SettingsStore& Store() const { return *_store; }

 private:
  static std::shared_ptr<engine::SettingsStore> Install(
      std::shared_ptr<engine::SettingsStore> store, std::uint32_t seed) {
    engine::Settings::Install(store);
    engine::Random::Seed(seed);
    return store;
  }
  std::shared_ptr<engine::SettingsStore> _store;

 public:
  engine::Scene Scene;
  Checkers::GameScene Root;
  std::ostringstream Out, Err;
  app::ScriptRunner Runner;
};

struct Placed {
  int Id;  // start square + 1, as the game numbers pieces
  int X, Y;
  int Color;  // 0 White, 1 Black
};

// The rule records a saved game holds for two listed rule sets.
inline Json AmericanRule() {
  return {{"RuleLabel", "American"}, {"Type", 1},
          {"DiagonalMoveRule", 0},   {"BeatingRule", 2},
          {"BackBeatingRule", 1},    {"ContinueBeatingLastRowRule", 0}};
}
inline Json BrazilianRule() {
  return {{"RuleLabel", "Brazilian"}, {"Type", 3},
          {"DiagonalMoveRule", 1},    {"BeatingRule", 1},
          {"BackBeatingRule", 0},     {"ContinueBeatingLastRowRule", 1}};
}

// A position written as a saved game of one snapshot, with the first player to move.
inline Json SavedGame(const Json& rule, const std::vector<Placed>& pieces) {
  Json placed = Json::array();
  for (const Placed& p : pieces) {
    placed.push_back({{"Id", p.Id},
                      {"Pos", {{"X", p.X}, {"Y", p.Y}, {"Direction", 0}}},
                      {"IsBeat", false},
                      {"IsSuperChecker", false},
                      {"Color", p.Color}});
  }
  return {{"Type", 0},
          {"RuleRec", rule},
          {"PuzzleRec", {{"PuzzleId", 0}, {"PassedMoves", 0}}},
          {"States", Json::array({{{"CurrentCheckerId", 0},
                                   {"BeatProcessActivity", false},
                                   {"CheckersDataPos", placed}}})}};
}

inline std::shared_ptr<engine::SettingsStore> MemoryStore() {
  return std::make_shared<engine::MemorySettingsStore>();
}

// The pieces of a dump, as "id@square" words in table order, crowned ones marked with K.
inline std::string Pieces(const Json& dump) {
  std::string s;
  for (const Json& p : dump["pieces"]) {
    s += (s.empty() ? "" : " ") + std::string(p["crowned"].get<bool>() ? "K" : "") +
         std::to_string(p["id"].get<int>()) + "@" + std::to_string(p["square"].get<int>());
  }
  return s;
}

}  // namespace game_test
