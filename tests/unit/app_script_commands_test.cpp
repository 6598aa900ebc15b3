// The script language's table of commands: what a bad line is told, and commands that act as
// the game's own controls do.
#include <nlohmann/json.hpp>

#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;

class ScriptCommandsTest : public BoardSceneTest {
 protected:
  // The complaint about a one-line script, or "" when it ran.
  std::string Complaint(const std::string& line) {
    err.str("");
    std::istringstream in(line + "\n");
    if (runner->Run(in, "s") == 0) return "";
    std::string text = err.str();
    if (text.rfind("s:1: ", 0) == 0) text.erase(0, 5);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
};

TEST_F(ScriptCommandsTest, ABadLineIsToldWhatIsWrongWithIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"fly", "unknown command 'fly'"},
      {"dump now", "dump takes no argument"},
      {"mode ai pvp", "too many arguments"},
      {"mode chess", "mode needs ai, pvp or puzzle"},
      {"color red", "color needs white or black"},
      {"rules chess", "no rule set named 'chess' (american, russian, brazilian, portuguese)"},
      {"tap-piece 0", "tap-piece needs a number from 1 to 64"},
      {"tap-square 64", "tap-square needs a number from 0 to 63"},
      {"locate-piece x", "locate-piece needs a number from 1 to 64"},
      {"click", "click needs the name of a control"},
      {"click NoSuchControl", "no control named 'NoSuchControl' can be clicked now"},
      {"wait -1", "wait needs a number of seconds from 0 to 3600"},
      {"wait 2s", "wait needs a number of seconds from 0 to 3600"},
      {"wait-shown 5", "wait-shown needs seconds and the name of a control"},
      {"screenshot", "screenshot needs a file path"},
  };
  for (const auto& [line, complaint] : cases) EXPECT_EQ(Complaint(line), complaint) << line;
  EXPECT_EQ(Complaint("DUMP   # upper case and a comment"), "");
}

TEST_F(ScriptCommandsTest, ModeAndColourStartTheGameAsTheMenuAndTheColourChooserDo) {
  Run("mode pvp\ncolor black\n");
  const nlohmann::json dump = nlohmann::json::parse(runner->Dump());
  EXPECT_EQ(dump["mode"], "PlayerVsPlayer");
  EXPECT_EQ(dump["userColor"], "Black");
  EXPECT_TRUE(dump["started"].get<bool>());
}

TEST_F(ScriptCommandsTest, ARunnerGivenNoFramesEndsItsWaitsInsteadOfHanging) {
  runner = std::make_unique<app::ScriptRunner>(
      *game, [](double) {}, out, err);
  EXPECT_EQ(Complaint("wait 5"), "");
  EXPECT_EQ(Complaint("wait-ready 5"), "the board took no taps within 5 seconds");
}

}  // namespace
