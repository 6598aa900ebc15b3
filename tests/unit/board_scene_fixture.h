#pragma once
// The real game scene on a virtual clock, for tests of the board view: built from the assets,
// started through the script commands a player's choices stand for, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/board_view/camera_controller.h"
#include "src/game/game_controller.h"
#include "src/rules/board_notation.h"
#include "src/scene/game_scene.h"

namespace board_test {

// Short frames, so that waits end within a few milliseconds of their time (a wait ends at the
// first frame after it has run out, as on a device).
constexpr double Frame = 1.0 / 500.0;

class BoardSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(std::make_unique<engine::Scene>()); }

  void Build(std::unique_ptr<engine::Scene> newScene) {
    engine::Settings::Install(std::make_shared<engine::MemorySettingsStore>());
    engine::Input::Reset();
    scene = std::move(newScene);
    game = std::make_unique<Checkers::GameScene>(*scene);
    runner = std::make_unique<app::ScriptRunner>(
        *game, [this](double dt) { Wait(dt); }, out, err);
    board = Checkers::BoardController::Instance();
  }

  void TearDown() override {
    runner.reset();
    game.reset();
    scene.reset();
  }

  // Runs script lines (e.g. "mode pvp\ncolor white"); fails the test on a bad line.
  void Run(const std::string& lines) {
    std::istringstream in(lines);
    ASSERT_EQ(runner->Run(in, "test"), 0) << err.str();
  }

  void Wait(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Frame) scene->Step(Frame);
  }

  // A new game, dealt and ready for taps.
  void StartDealt(const std::string& mode = "pvp", const std::string& color = "white") {
    Run("mode " + mode + "\ncolor " + color + "\n");
    Wait(1.5);
    ASSERT_FALSE(board->IsBoardPreparing());
  }

  // Lays a written position (e.g. "W:Wc3:Bb2") out on the running game, dealt and ready.
  void SetUpPosition(const std::string& notation) {
    std::string error;
    std::optional<Checkers::BoardNotation> position =
        Checkers::BoardNotation::Parse(notation, error);
    ASSERT_TRUE(position) << error;
    position->SetUp(Core());
    Wait(1.0);
    ASSERT_FALSE(board->IsBoardPreparing());
  }

  Checkers::Core& Core() { return *Checkers::GameController::Instance()->CoreInstance; }
  Checkers::CheckerVisual& View(int pieceId) {
    Checkers::CheckerVisual* view = board->ViewOfChecker(pieceId);
    EXPECT_NE(view, nullptr) << "piece " << pieceId;
    return *view;
  }
  // The piece on the square at column x, row y (0-based), or -1 for an empty square.
  int PieceOn(int x, int y) {
    for (const auto& [id, checker] : Core().CheckersData())
      if (checker->Square && checker->Square->Position.X == x && checker->Square->Position.Y == y)
        return id;
    return -1;
  }
  // The largest distance a piece's view strays from where it stood, over `seconds`.
  float Wobble(Checkers::CheckerVisual& view, double seconds) {
    const glm::vec3 start = view.GetTransform().LocalPosition;
    float most = 0.0f;
    for (double t = 0; t < seconds - 1e-9; t += Frame) {
      scene->Step(Frame);
      most = std::max(most, glm::distance(view.GetTransform().LocalPosition, start));
    }
    return most;
  }
  glm::vec3 RestOn(int squareId) {
    return board->CheckerScreenPosition(Core().GetSquare(squareId)->Position);
  }

  engine::LogCapture log;  // keeps the missing-puzzles messages out of the test output
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<Checkers::GameScene> game;
  std::ostringstream out, err;
  std::unique_ptr<app::ScriptRunner> runner;
  Checkers::BoardController* board = nullptr;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace board_test
