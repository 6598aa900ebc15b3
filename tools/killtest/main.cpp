// checkers-killtest: the whole game process, killed. Each round starts the program headless on
// one data directory, continues the saved game (or starts one against the computer), plays
// random legal moves through the script language as taps would, and is ended by SIGKILL at a
// random moment: a few microseconds after a move, while its save is being written, or later
// while the user is to move. The next round's continued position must be one that was saved:
// the position before one of the moves played, or the one a round continued from. A saved game
// that was continued may vanish only when its game may have ended.
//
//   checkers-killtest --program PATH [--rounds N] [--seed S] [--data-dir DIR]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Json = nlohmann::json;

// One run of the program with its script on a pipe.
class Program {
 public:
  Program(const std::string& path, const std::string& dataDir, unsigned seed) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string seedText = std::to_string(seed);
    std::vector<const char*> argv = {path.c_str(), "--headless",     "--script",
                                     "-",          "--data-dir",     dataDir.c_str(),
                                     "--seed",     seedText.c_str(), nullptr};
    const int spawned = posix_spawn(&_pid, path.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    _in = in[1];
    _out = ::fdopen(out[0], "r");
    if (spawned != 0) _pid = -1;
  }
  ~Program() {
    Kill();
    if (_in >= 0) ::close(_in);
    if (_out) std::fclose(_out);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return _pid > 0 && _out; }

  void Send(const std::string& lines) {
    const char* p = lines.data();
    std::size_t left = lines.size();
    while (left > 0) {
      ssize_t n = ::write(_in, p, left);
      if (n <= 0) return;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // Sends the lines and a dump, and reads the dump back; none when the program has gone.
  std::optional<Json> Ask(const std::string& lines) {
    Send(lines + "dump\n");
    char* line = nullptr;
    std::size_t size = 0;
    std::optional<Json> dump;
    while (::getline(&line, &size, _out) > 0) {
      if (line[0] != '{') continue;
      Json parsed = Json::parse(line, nullptr, false);
      if (!parsed.is_discarded()) dump = std::move(parsed);
      break;
    }
    std::free(line);
    return dump;
  }
  void Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
  }

 private:
  pid_t _pid = -1;
  int _in = -1;
  FILE* _out = nullptr;
};

// The position of a dump: each piece on the board with its square and crown, and the captured.
std::string Position(const Json& dump) {
  std::string text;
  for (const Json& piece : dump["pieces"]) {
    text += std::to_string(piece["id"].get<int>()) + (piece["crowned"].get<bool>() ? "K@" : "@") +
            std::to_string(piece["square"].get<int>()) + " ";
  }
  text += "x";
  for (const Json& id : dump["captured"]) text += " " + std::to_string(id.get<int>());
  return text;
}

template <class T>
const T& Pick(const std::vector<T>& items, std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

int Usage() {
  std::cerr << "usage: checkers-killtest --program PATH [--rounds N] [--seed S] [--data-dir DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, dataDir;
  int rounds = 100;
  unsigned seed = std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--program") {
      program = value();
    } else if (a == "--rounds") {
      rounds = std::atoi(value().c_str());
    } else if (a == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    } else if (a == "--data-dir") {
      dataDir = value();
    } else {
      return Usage();
    }
  }
  if (program.empty() || rounds <= 0) return Usage();
  ::signal(SIGPIPE, SIG_IGN);
  std::string scratch;
  if (dataDir.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "checkers-killtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Usage();
    dataDir = scratch = pattern;
  }
  std::mt19937 random(seed);
  std::cout << "seed " << seed << "\n";

  std::set<std::string> saved;  // every position a save may have written, and every one continued
  bool continuedGameLive = false;  // the last round continued a game and did not see it end
  int kills = 0, killsInSave = 0, continued = 0, faults = 0, steps = 0;
  for (int round = 0; round < rounds; ++round) {
    Program game(program, dataDir, static_cast<unsigned>(random()));
    std::optional<Json> dump = game.Ask("");
    if (!game.Started() || !dump) {
      std::cerr << "round " << round << ": the program did not start\n";
      return 1;
    }
    const bool hasGame = (*dump)["savedGame"].get<bool>();
    if (!hasGame && continuedGameLive) {
      std::cerr << "round " << round << ": the saved game of an unfinished game is gone\n";
      ++faults;
    }
    if (hasGame) {
      dump = game.Ask("continue\nwait 1\n");
      if (!dump) {
        std::cerr << "round " << round << ": the program ended while continuing\n";
        return 1;
      }
      ++continued;
      const std::string position = Position(*dump);
      if (!saved.count(position)) {
        std::cerr << "round " << round
                  << ": continued a position that was never saved: " << position << "\n";
        ++faults;
      }
      saved.insert(position);
      continuedGameLive = true;
    } else {
      dump = game.Ask("mode ai\ncolor white\nwait 2\n");
      if (!dump) {
        std::cerr << "round " << round << ": the program ended while starting a game\n";
        return 1;
      }
      continuedGameLive = false;
    }

    // Killed after this many moves: a few microseconds into the save of the last one, or, with
    // the user to move again, while nothing happens. The step in flight may have ended the
    // game, so only the second kind knows that the game must still be there.
    const int movesBeforeKill = std::uniform_int_distribution<int>(0, 6)(random);
    const bool inTheSave = std::bernoulli_distribution(0.6)(random);
    const int delayMicros = inTheSave ? std::uniform_int_distribution<int>(0, 3000)(random)
                                      : std::uniform_int_distribution<int>(0, 100000)(random);
    bool gameMayHaveEnded = false;
    for (int move = 0;; ++move) {
      if ((*dump)["gameEnd"].get<bool>()) {
        continuedGameLive = false;
        break;
      }
      // In the middle of a capture chain the capturing piece stays chosen, its squares offered.
      const std::vector<int> movable = (*dump)["movable"].get<std::vector<int>>();
      const bool inChain = (*dump)["chosen"].get<int>() != 0 && !(*dump)["offered"].empty();
      if (movable.empty() && !inChain) break;
      if (!movable.empty())
        dump = game.Ask("tap-piece " + std::to_string(Pick(movable, random)) + "\n");
      if (!dump) break;
      const std::vector<int> offered = (*dump)["offered"].get<std::vector<int>>();
      if (offered.empty()) break;
      saved.insert(Position(*dump));  // the snapshot a step saves is the position before it
      ++steps;
      const std::string step = "tap-square " + std::to_string(Pick(offered, random)) + "\n";
      if (move == movesBeforeKill && inTheSave) {
        game.Send(step + "wait 2\n");
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        gameMayHaveEnded = true;
        break;
      }
      dump = game.Ask(step + "wait 1\n");
      // The computer's reply, a capture chain of it one step a second.
      for (int wait = 0; dump && wait < 30 && !(*dump)["gameEnd"].get<bool>() &&
                         ((*dump)["computerMoving"].get<bool>() || (*dump)["toMove"] != "White");
           ++wait) {
        dump = game.Ask("wait 1\n");
      }
      if (!dump) break;
      if (move == movesBeforeKill) {
        gameMayHaveEnded = (*dump)["gameEnd"].get<bool>() ||
                           (*dump)["computerMoving"].get<bool>() || (*dump)["toMove"] != "White";
        game.Send("wait 5\n");
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        break;
      }
    }
    if (gameMayHaveEnded) continuedGameLive = false;
    game.Kill();
    ++kills;
    if (inTheSave) ++killsInSave;
  }
  std::cout << kills << " kills (" << killsInSave << " within 3 ms of a move's save), " << steps
            << " steps played, " << continued << " continued games, " << saved.size()
            << " positions saved, " << faults << " faults\n";
  if (!scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  }
  return faults == 0 ? 0 : 1;
}
