#pragma once
// The native backend: an SDL2 window with an OpenGL 3.3 core context (or none visible, with
// the offscreen video driver), the renderer, the audio device and the event pump. It is the
// game's PlatformServices, so frame rate, anti-aliasing and URL requests reach it. Make it
// before the scene and let it outlive the scene: the scene's render hook points at it.
//
//   engine::Sdl2Platform platform({.Title = "Checkers"});
//   if (!platform.Open()) return 1;
//   engine::Scene scene(&platform.GetClock());   // real time
//   platform.Attach(scene);
//   ...build the scene...
//   while (!platform.QuitRequested()) {
//     platform.RunFrame();
//     platform.WaitForNextFrame();  // native loops only; the browser calls RunFrame itself
//   }
//
// Scripted and screenshot runs keep the scene on its virtual clock and step it instead:
//   engine::Sdl2Platform platform({.Offscreen = true, .PaceFrames = false});
//   engine::Scene scene;  // virtual clock
//   ... platform.StepFrame(1.0 / 60); ... platform.Screenshot("shot.png");
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_input.h"
#include "engine/render/gl/gl_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class AudioMixer;
class UiInput;

struct PlatformOptions {
  std::string Title = "Checkers";
  int Width = 540;  // window size in points; portrait like a phone
  int Height = 960;
  bool Offscreen = false;  // no visible window (the offscreen video driver)
  bool Audio = true;       // open an audio device when one exists
  bool OpenGlEs = false;   // an OpenGL ES 3.0 context instead of desktop GL 3.3 core
  bool PaceFrames = true;  // wait out the target frame rate after each frame
  // Physical pixels per dp for the UI; 0 takes it from the display's DPI (160 DPI is one, and
  // never less than one per window point).
  float Density = 0.0f;
};

class Sdl2Platform : public PlatformServices {
 public:
  explicit Sdl2Platform(PlatformOptions options = {});
  ~Sdl2Platform() override;
  Sdl2Platform(const Sdl2Platform&) = delete;
  Sdl2Platform& operator=(const Sdl2Platform&) = delete;

  // Starts SDL's video and events ahead of Open, for a program that calls it before it starts
  // any other thread: the environment is changed for the call. Where SDL opens an X input
  // method, it is opened under the C locale, whose compose table is empty: the game reads no
  // typed text, and under the user's locale Xlib would parse that locale's table at every start
  // (half a megabyte for en_US.UTF-8, 10-17 ms). Keys still arrive as keys. False, with the
  // reason logged, when video cannot start, or when no display answers and only a driver that
  // shows nothing started (unless Offscreen, or SDL_VIDEODRIVER, asks for that one).
  bool StartVideo();
  // Creates the window, the GL context and the renderer (starting video first when StartVideo
  // has not), and the mixer that sounds go to; the audio device opens once the first frame is
  // shown, and without one the mixer goes again. False, with the reason logged, when no window
  // or GL context can be made.
  bool Open();
  // The scene drawn in phase 5 and fed the events (pointers go to its UI canvases first, then to
  // colliders and drag areas); installs this as the application services.
  void Attach(Scene& scene);
  // Events into phase 1 and one scene tick; the frame is drawn and shown only when its picture
  // differs from the one on screen (or the window needs it drawn again). Never blocks.
  void RunFrame();
  // The same for a scene on its virtual clock: advances that clock by dt first.
  void StepFrame(double dt);
  // The native loop's wait after RunFrame, at most `atMostSeconds`: while something moves,
  // until the next frame is due at the target frame rate; otherwise asleep in the platform's
  // event wait until an event arrives or the scene's next timed wait ends, so an idle game
  // uses no CPU.
  void WaitForNextFrame(double atMostSeconds = Scene::Never);
  bool QuitRequested() const;
  // Frames put on screen since the window opened.
  std::uint64_t PresentedFrames() const { return _presentedFrames; }

  // Writes the last frame drawn (one is drawn first if none was) as a PNG.
  bool Screenshot(const std::string& path);

  Clock& GetClock() { return _clock; }
  GlRenderer& Renderer() { return *_renderer; }
  PointerInput* Pointers() { return _pointers.get(); }
  glm::ivec2 DrawableSize() const { return {_drawableWidth, _drawableHeight}; }

  // PlatformServices
  void TargetFrameRateChanged(int fps) override;
  void AntiAliasingChanged(int samples) override;
  bool OpenUrl(const std::string& url) override;
  bool IsMobilePlatform() const override;
  void Quit() override { _quit = true; }

 private:
  bool StartSdl(bool cLocale);
  void PumpEvents();
  void Handle(const SDL_Event& event);
  void UpdateDrawableSize();
  // Opens the device for the mixer made at Open, or lets the mixer go when none opens.
  void OpenAudio();
  static constexpr int AudioRate = 44100;
  static constexpr int AudioChannels = 2;
  void Pace();
  void WaitForEvent(double seconds);
  void Present();
  glm::vec2 FromWindowPoint(int x, int y) const;

  PlatformOptions _options;
  RealClock _clock;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  unsigned int _audioDevice = 0;
  std::unique_ptr<AudioMixer> _mixer;
  std::unique_ptr<GlRenderer> _renderer = std::make_unique<GlRenderer>();
  Scene* _scene = nullptr;
  std::unique_ptr<PointerInput> _pointers;
  std::unique_ptr<UiInput> _ui;  // sees every pointer before the 3D view does
  bool _sdlStarted = false;
  bool _videoFailed = false;  // tried once; not again
  bool _quit = false;
  bool _minimized = false;
  bool _framesDrawn = false;
  bool _drawAgain = true;        // the window lost its picture (shown, exposed, resized)
  bool _presentPending = false;  // the tick drew a frame that is not on screen yet
  bool _presentedLastTick = false;
  bool _windowShown = false;
  std::uint64_t _presentedFrames = 0;
  int _drawableWidth = 1, _drawableHeight = 1;
  int _windowWidth = 1, _windowHeight = 1;
  int _targetFps = -1;
  double _nextFrameTime = 0.0;
};

}  // namespace engine
