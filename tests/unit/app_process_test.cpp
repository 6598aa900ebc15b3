// The built program, run as a user runs it: headless, driven by a script, its settings in a
// data directory that a second run reads. Closing it by any road saves the game where it stands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "game_test_support.h"

extern char** environ;

namespace {

using namespace game_test;

const std::string Binary = std::string(CHECKERS_BINARY_DIR) + "/checkers";

struct ProgramRun {
  std::vector<Json> Dumps;
  std::string Output;
  int Status = -1;
};

class ProgramTest : public ::testing::Test {
 protected:
  std::string WriteScript(const std::string& text) {
    const std::string path = _scratch / ("script" + std::to_string(_scripts++) + ".txt");
    storage_test::WriteFile(path, text);
    return path;
  }
  std::vector<std::string> Arguments(const std::string& script, unsigned seed) const {
    return {Binary,       "--headless", "--script", script,
            "--data-dir", _data.Path,   "--seed",   std::to_string(seed)};
  }

  // Runs the program to its end; stderr goes to a file beside the script.
  ProgramRun Run(const std::string& script, unsigned seed = 1) {
    return Spawn(Arguments(WriteScript(script), seed), false);
  }
  // Runs the program, sends SIGTERM once it has printed its first dump, and waits for its end.
  ProgramRun RunUntilFirstDumpThenTerminate(const std::string& script) {
    return Spawn(Arguments(WriteScript(script), 1), true);
  }

  AssetRoot _assets;
  storage_test::TempDir _data;
  storage_test::TempDir _scratch;
  int _scripts = 0;

 private:
  ProgramRun Spawn(const std::vector<std::string>& args, bool terminateAtFirstDump) {
    ProgramRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string errPath = _scratch / "stderr.txt";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("CHECKERS_ASSETS=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("CHECKERS_ASSETS=" + _assets.Path());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, Binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      ADD_FAILURE() << "cannot start " << Binary;
      return run;
    }
    FILE* stream = fdopen(out[0], "r");
    char* line = nullptr;
    size_t size = 0;
    bool terminated = false;
    while (getline(&line, &size, stream) > 0) {
      run.Output += line;
      if (line[0] != '{') continue;
      run.Dumps.push_back(Json::parse(line));
      if (terminateAtFirstDump && !terminated) {
        kill(pid, SIGTERM);
        terminated = true;
      }
    }
    free(line);
    fclose(stream);
    int status = 0;
    waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (run.Status != 0) ADD_FAILURE() << storage_test::ReadFile(errPath);
    return run;
  }
};

TEST_F(ProgramTest, ASecondRunContinuesThePositionModeRuleSetAndPuzzleMoveCount) {
  const ProgramRun first =
      Run("rules russian\nmode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\nwait "
          "1\ndump\nquit\n");
  ASSERT_EQ(first.Dumps.size(), 1u);
  const Json closed = first.Dumps[0];
  ASSERT_EQ(closed["passedMoves"], 1);

  const ProgramRun second = Run("dump\ncontinue\nwait 1\ndump\n");
  ASSERT_EQ(second.Dumps.size(), 2u);
  EXPECT_TRUE(second.Dumps[0]["savedGame"].get<bool>());
  EXPECT_EQ(second.Dumps[0]["rule"], "Russian");  // restored at start-up, before continuing
  const Json continued = second.Dumps[1];
  EXPECT_EQ(continued["mode"], "Puzzle");
  EXPECT_EQ(continued["rule"], "Russian");
  EXPECT_EQ(continued["puzzleId"], 12);
  EXPECT_EQ(continued["passedMoves"], 1);
  EXPECT_EQ(Pieces(continued), Pieces(closed));
  EXPECT_EQ(continued["captured"], closed["captured"]);
  EXPECT_EQ(continued["toMove"], "White");
  // Still in the middle of the capture: the same piece goes on.
  EXPECT_EQ(continued["chosen"], ChainPuzzleWhite);
  EXPECT_EQ(continued["offered"], Json::array({45}));
  EXPECT_FALSE(continued["undoEnabled"].get<bool>());
}

TEST_F(ProgramTest, EveryWayOfClosingSavesThePositionItWasClosedIn) {
  // After White's move and the computer's reply, the closing point; a further move after it
  // must not be what is continued.
  const std::string play =
      "mode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 2\ndump\n";
  const std::string later = "tap-piece 21\ntap-square 29\nwait 2\n";
  struct Way {
    const char* Name;
    std::string Script;
    bool Terminate;
  };
  const Way ways[] = {
      {"quit", play + "quit\n" + later, false},
      {"end of script", play, false},
      {"SIGTERM", play + "wait 3600\n" + later, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    const ProgramRun first =
        way.Terminate ? RunUntilFirstDumpThenTerminate(way.Script) : Run(way.Script);
    ASSERT_EQ(first.Dumps.size(), 1u);
    const ProgramRun second = Run("continue\nwait 1\ndump\n");
    ASSERT_EQ(second.Dumps.size(), 1u);
    EXPECT_EQ(Pieces(second.Dumps[0]), Pieces(first.Dumps[0]));
    EXPECT_EQ(second.Dumps[0]["toMove"], "White");
  }
}

TEST_F(ProgramTest, ABadScriptLineIsNamedAndTheRunFails) {
  const std::string script = WriteScript("mode ai\ntap-piece 99\n");
  const std::string command =
      Binary + " --headless --script " + script + " --data-dir " + _data.Path + " 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string err;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) err += buffer;
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(err.find(":2: tap-piece needs a number from 1 to 64"), std::string::npos) << err;
}

// A fixed seed plays the same game on every run. When play changes on purpose, run the script
// in tests/fixtures/golden/ with its seed and put its last line in the .json file beside it.
TEST_F(ProgramTest, ScriptedGamesWithAFixedSeedEndInTheirGoldenStates) {
  const std::string fixtures = std::string(CHECKERS_TEST_FIXTURES) + "/golden/";
  const std::pair<const char*, unsigned> games[] = {{"american_game", 7}, {"russian_game", 11}};
  for (const auto& [name, seed] : games) {
    SCOPED_TRACE(name);
    const std::string script = storage_test::ReadFile(fixtures + name + ".txt");
    const std::string golden = storage_test::ReadFile(fixtures + name + ".json");
    ASSERT_FALSE(script.empty());
    storage_test::TempDir firstData, secondData;
    std::swap(_data.Path, firstData.Path);
    const ProgramRun first = Run(script, seed);
    std::swap(_data.Path, firstData.Path);
    std::swap(_data.Path, secondData.Path);
    const ProgramRun second = Run(script, seed);
    std::swap(_data.Path, secondData.Path);
    ASSERT_FALSE(first.Dumps.empty());
    ASSERT_FALSE(second.Dumps.empty());
    EXPECT_EQ(first.Dumps.back(), second.Dumps.back());
    // The state of play only, so a new field in the dump does not count as a change of play.
    auto play = [](const Json& dump) {
      Json j;
      for (const char* key : {"mode", "rule", "toMove", "result", "gameEnd", "userColor", "pieces",
                              "captured", "passedMoves", "time"}) {
        j[key] = dump.at(key);
      }
      return j;
    };
    EXPECT_EQ(play(first.Dumps.back()), play(Json::parse(golden)))
        << "now: " << first.Dumps.back().dump();
  }
}

}  // namespace
