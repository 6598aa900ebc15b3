// The browser's program: the game in the page's canvas, its settings in the page's storage, one
// frame per display frame from the browser's callback. The page may ask where a control, a piece
// or a square is drawn (the script commands locate, locate-piece and locate-square), how the
// game stands (dump, pdn), what it has sounded (sound) and how it measures the canvas (screen),
// which is how its tests tap through a game from the screen and hear it.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/first_frame.h"
#include "app/key_controls.h"
#include "app/script_runner.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/platform/web/browser_loop.h"
#include "engine/platform/web/local_storage.h"
#include "engine/platform/web/page.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/web_settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_painter.h"
#include "src/game/game_record.h"
#include "src/scene/game_scene.h"
#include "src/scene/ui_scene.h"
#include "src/ui/audio_controller.h"

namespace {

// Everything the page's game is made of; lives as long as the page.
struct WebGame {
  engine::Sdl2Platform Platform{{.Title = "Checkers", .OpenGlEs = true, .PaceFrames = false}};
  std::unique_ptr<engine::Scene> Scene;
  std::unique_ptr<Checkers::GameScene> Game;
  engine::UiPainter Painter;
  std::ostringstream QueryOut, QueryErr;
  std::unique_ptr<app::ScriptRunner> Queries;
  double ReadySince = -1.0;
  bool Interactive = false;
};

WebGame* g_game = nullptr;

void Frame() {
  WebGame& web = *g_game;
  web.Platform.RunFrame();
  if (!web.Interactive && app::IsInteractive(*web.Scene, web.ReadySince)) {
    web.Interactive = true;
    engine::MarkFirstInteractiveFrame();
  }
}

const char* EffectName(AudioController::AudioType type) {
  using T = AudioController::AudioType;
  switch (type) {
    case T::Move: return "move";
    case T::Win: return "win";
    case T::Lose: return "lose";
    case T::ClickButton: return "click";
    case T::Random: return "random";
    case T::SuperChecker: return "crown";
    case T::Refused: return "refused";
    case T::Draw: return "draw";
  }
  return "";
}

// The effects the game has asked for, in order, and how many frames of sound the browser's
// audio has pulled from the mixer (none while the page's audio is suspended).
std::string Sound() {
  nlohmann::ordered_json j;
  nlohmann::ordered_json effects = nlohmann::ordered_json::array();
  if (const AudioController* audio = AudioController::Instance()) {
    for (AudioController::AudioType type : audio->Played()) effects.push_back(EffectName(type));
  }
  j["effects"] = std::move(effects);
  const engine::AudioMixer* mixer = engine::AudioOutput::Mixer();
  j["device"] = mixer != nullptr;
  j["voices"] = mixer ? mixer->ActiveVoices() : 0;
  j["soundedFrames"] = mixer ? mixer->SoundedFrames() : 0;
  return j.dump() + "\n";
}

// The canvas as the game measures it: its pixels, the page's device pixel ratio and the pixels
// the game takes for a dp.
std::string Screen() {
  const engine::UiScreen& screen = engine::Canvas::ScreenInfo();
  nlohmann::ordered_json j;
  j["width"] = screen.Width;
  j["height"] = screen.Height;
  j["devicePixelRatio"] = screen.DevicePixelRatio;
  j["density"] = screen.Density;
  return j.dump() + "\n";
}

}  // namespace

// One script line that only looks (locate, locate-piece, locate-square, dump, pdn), or sound or
// screen;
// what it prints, or "error: ..." when it cannot run. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* checkers_query(const char* line) {
  static const std::set<std::string> looking{"locate", "locate-piece", "locate-square", "dump",
                                             "pdn"};
  static std::string answer;
  std::istringstream words(line ? line : "");
  std::string command;
  words >> command;
  if (g_game && (command == "sound" || command == "screen")) {
    answer = command == "sound" ? Sound() : Screen();
    return answer.c_str();
  }
  if (!g_game || !looking.count(command)) {
    answer =
        "error: only locate, locate-piece, locate-square, dump, pdn, sound and screen can be asked";
    return answer.c_str();
  }
  g_game->QueryOut.str("");
  g_game->QueryErr.str("");
  std::istringstream script(line);
  const int status = g_game->Queries->Run(script, "page");
  answer = status == 0 ? g_game->QueryOut.str() : "error: " + g_game->QueryErr.str();
  return answer.c_str();
}

int main() {
  engine::Settings::Install(std::make_shared<engine::WebSettingsStore>(
      std::make_unique<engine::LocalStorage>(),
      [](const std::string& message) { engine::ShowPageNotice(message); }));
  engine::Random::SeedFromClock();

  g_game = new WebGame();
  WebGame& web = *g_game;
  if (!web.Platform.Open()) {
    engine::ShowPageNotice("This browser cannot show the game: it offers no WebGL 2.");
    return 1;
  }
  web.Scene = std::make_unique<engine::Scene>(&web.Platform.GetClock());
  web.Platform.Attach(*web.Scene);
  web.Game = std::make_unique<Checkers::GameScene>(*web.Scene);
  web.Platform.Renderer().AddOverlay(
      [&web](engine::DrawList2D& list) { web.Painter.Paint(*web.Scene, list); });
  // The game's PDN export is a download of the page.
  Checkers::GameRecord::Instance()->OfferDownload = [](const std::string& name,
                                                       const std::string& text) {
    engine::OfferPageDownload(name, text);
  };
  // A page has no launch game, script or screenshot: a player opening it meets the title.
  web.Game->Ui()->ShowTitle();
  auto* keys = web.Scene->CreateObject("KeyControls")->AddComponent<app::KeyControls>();
  keys->UndoButton = web.Game->UndoButton();
  keys->Camera = web.Game->Camera();
  // Looking never advances the game, so the runner is given no frames to run.
  web.Queries = std::make_unique<app::ScriptRunner>(
      *web.Game, [](double) {}, web.QueryOut, web.QueryErr);

  engine::RunBrowserLoop(&Frame);
}
