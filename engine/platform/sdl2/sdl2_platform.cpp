#include "engine/platform/sdl2/sdl2_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/sdl2/library_pin.h"
#include "engine/platform/sdl2/scoped_environment.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"

namespace engine {
namespace {

Key ToKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  }
  switch (code) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// Where no display answers, SDL falls back to a driver that shows nothing; a game started
// there would run unseen, so that counts as no display unless the driver was asked for by name.
bool ShowsNothingUnasked() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current ||
      (SDL_strcasecmp(current, "offscreen") != 0 && SDL_strcasecmp(current, "dummy") != 0))
    return false;
  // The hint falls back to SDL_VIDEODRIVER, a comma-separated list of names.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string names = asked ? asked : "";
  std::size_t begin = 0;
  while (begin <= names.size()) {
    const std::size_t end = std::min(names.find(',', begin), names.size());
    if (SDL_strcasecmp(names.substr(begin, end - begin).c_str(), current) == 0) return false;
    begin = end + 1;
  }
  return true;
}

void AudioCallback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(user);
  const int frames = bytes / static_cast<int>(sizeof(float)) / mixer->OutputChannels();
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

Sdl2Platform::Sdl2Platform(PlatformOptions options) : _options(std::move(options)) {}

Sdl2Platform::~Sdl2Platform() {
  Application::SetServices(nullptr);
  // The window's size no longer describes any screen.
  Screen::Reset();
  Canvas::ScreenInfo(UiScreen{});
  if (_audioDevice) SDL_CloseAudioDevice(_audioDevice);
  if (_mixer) AudioOutput::SetMixer(nullptr);
  if (_context) {
    _renderer.reset();  // its GL objects go while the context is still current
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  }
  if (_window) SDL_DestroyWindow(_window);
  if (_sdlStarted) SDL_Quit();
}

bool Sdl2Platform::StartVideo() { return StartSdl(true); }

bool Sdl2Platform::StartSdl([[maybe_unused]] bool cLocale) {
  if (_sdlStarted) return true;
  if (_videoFailed) return false;  // its reason is logged already
  if (_options.Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches are handled as touches; no mouse events are made from them, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  std::optional<ScopedEnvironment> locale;
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  if (cLocale && !_options.Offscreen) locale.emplace("LC_ALL", "C");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Video cannot start: ") + SDL_GetError());
    _videoFailed = true;
    return false;
  }
  if (!_options.Offscreen && ShowsNothingUnasked()) {
    Log::Error(std::string("Video cannot start: no display answers (only SDL's ") +
               SDL_GetCurrentVideoDriver() + " driver started)");
    SDL_Quit();
    _videoFailed = true;
    return false;
  }
  _sdlStarted = true;
  return true;
}

bool Sdl2Platform::Open() {
  if (!StartSdl(false)) return false;
  const bool es = _options.OpenGlEs;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // frames are drawn straight into the window
  // Shown with its first frame, never empty (see Present).
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, _options.Width), std::max(1, _options.Height), flags);
  if (!_window) {
    Log::Error(std::string("Window cannot be made: ") + SDL_GetError());
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    Log::Error(std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3") +
               " context cannot be made: " + SDL_GetError());
    return false;
  }
  if (!_renderer->Initialize(&GetProc, es)) return false;
  _renderer->Samples(Application::AntiAliasing());
  TargetFrameRateChanged(Application::TargetFrameRate());
  UpdateDrawableSize();
  if (_options.Audio) {
    // Sounds of the first frames wait here for the device, which opens after the first frame
    // is shown: the first picture does not wait for the sound system.
    _mixer = std::make_unique<AudioMixer>(AudioRate, AudioChannels);
    AudioOutput::SetMixer(_mixer.get());
  }
  PinLoadedLibraries();
  return true;
}

void Sdl2Platform::OpenAudio() {
  auto silent = [this] {
    Log::Info(std::string("No audio device; the game runs silently (") + SDL_GetError() + ")");
    AudioOutput::SetMixer(nullptr);
    _mixer.reset();
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
  SDL_AudioSpec want{};
  want.freq = AudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioChannels;
  want.samples = 512;
  want.callback = &AudioCallback;
  want.userdata = _mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts, so the device runs at the mixer's rate.
  _audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!_audioDevice) return silent();
  SDL_PauseAudioDevice(_audioDevice, 0);
}

void Sdl2Platform::Attach(Scene& scene) {
  _scene = &scene;
  _pointers = std::make_unique<PointerInput>(scene);
  _ui = std::make_unique<UiInput>(scene);
  _pointers->SetOverlayHandler([ui = _ui.get()](const PointerEventData& data, PointerPhase phase) {
    switch (phase) {
      case PointerPhase::Down: return ui->PointerDown(data.PointerId, data.Position);
      case PointerPhase::Move: ui->PointerMove(data.PointerId, data.Position); return true;
      case PointerPhase::Up: ui->PointerUp(data.PointerId, data.Position); return true;
    }
    return false;
  });
  Input::Reset();  // key-downs of an earlier scene mean nothing here
  Application::SetServices(this);
  _drawAgain = true;
  scene.SetRenderer([this] {
    if (!_scene) return;
    if (!_renderer->Prepare(*_scene) && !_drawAgain) return;
    _renderer->Draw();
    _framesDrawn = true;
    _drawAgain = false;
    _presentPending = true;
    _scene->FramePresented();
  });
}

void Sdl2Platform::UpdateDrawableSize() {
  if (!_window) return;
  SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  _drawableWidth = std::max(1, _drawableWidth);
  _drawableHeight = std::max(1, _drawableHeight);
  float dpi = 96.0f;
  const int display = SDL_GetWindowDisplayIndex(_window);
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) dpi = ddpi;
  if (_windowWidth > 0)
    dpi *= static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth);
  Screen::Set(_drawableWidth, _drawableHeight, dpi);
  UiScreen ui = Canvas::ScreenInfo();
  ui.Width = static_cast<float>(_drawableWidth);
  ui.Height = static_cast<float>(_drawableHeight);
  ui.DevicePixelRatio = _windowWidth > 0
                            ? static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth)
                            : 1.0f;
  // A desktop's window point is already a comfortable size; a phone's display says how many of
  // its pixels make a dp. A browser's CSS pixel is its dp: the DPI it reports is only 96 times
  // the device pixel ratio, which counted again would grow every control by that much.
#if defined(__EMSCRIPTEN__)
  const float pointsPerDp = 1.0f;
#else
  const float pointsPerDp = std::max(1.0f, ddpi / 160.0f);
#endif
  ui.Density = _options.Density > 0.0f ? _options.Density : ui.DevicePixelRatio * pointsPerDp;
  Canvas::ScreenInfo(ui);
  _renderer->Resize(_drawableWidth, _drawableHeight);
}

void Sdl2Platform::Present() {
  _presentedLastTick = _presentPending;
  if (!_presentPending || !_window) return;
  _presentPending = false;
  ++_presentedFrames;
  if (_options.Offscreen) {
    // A hidden window's swap neither shows nor waits for anything; finishing the frame stands
    // in for it, so frames do not pile up in the driver.
    _renderer->Finish();
  } else {
    if (!_windowShown) {
      SDL_ShowWindow(_window);
      _windowShown = true;
    }
    SDL_GL_SwapWindow(_window);
  }
  if (_mixer && !_audioDevice) OpenAudio();
}

glm::vec2 Sdl2Platform::FromWindowPoint(int x, int y) const {
  const float sx =
      static_cast<float>(_drawableWidth) / static_cast<float>(std::max(1, _windowWidth));
  const float sy =
      static_cast<float>(_drawableHeight) / static_cast<float>(std::max(1, _windowHeight));
  return {static_cast<float>(x) * sx,
          static_cast<float>(_drawableHeight) - static_cast<float>(y) * sy};
}

void Sdl2Platform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void Sdl2Platform::Handle(const SDL_Event& event) {
  Scene* scene = _scene;
  auto post = [scene](std::function<void()> work) {
    if (scene) scene->Post(std::move(work));
  };
  PointerInput* pointers = _pointers.get();
  switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: post([scene] { scene->NotifyPause(true); }); break;
    case SDL_APP_DIDENTERFOREGROUND: post([scene] { scene->NotifyPause(false); }); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!_minimized) {
            _minimized = true;
            post([scene] { scene->NotifyPause(true); });
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (_minimized) {
            _minimized = false;
            post([scene] { scene->NotifyPause(false); });
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: post([scene] { scene->NotifyFocus(true); }); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          UiInput* ui = _ui.get();
          post([scene, ui] {
            if (ui) ui->CancelAll();  // a press in flight never becomes a click
            scene->NotifyFocus(false);
          });
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateDrawableSize();
          _drawAgain = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: _drawAgain = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) {
        const Key key = ToKey(event.key.keysym.sym);
        if (key != Key::Unknown) post([key] { Input::KeyDown(key); });
      }
      break;
    case SDL_KEYUP: {
      const Key key = ToKey(event.key.keysym.sym);
      if (key != Key::Unknown) post([key] { Input::KeyUp(key); });
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointers) {
        const glm::vec2 p = FromWindowPoint(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          post([pointers, p] { pointers->PointerDown(0, p); });
        } else {
          post([pointers, p] { pointers->PointerUp(0, p); });
        }
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !pointers) break;
      if (event.motion.state & SDL_BUTTON_LMASK) {
        const glm::vec2 p = FromWindowPoint(event.motion.x, event.motion.y);
        post([pointers, p] { pointers->PointerMove(0, p); });
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!pointers) break;
      // Finger positions are fractions of the window; pointer ids 1.. are touches.
      const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffff);
      const glm::vec2 p(event.tfinger.x * static_cast<float>(_drawableWidth),
                        (1.0f - event.tfinger.y) * static_cast<float>(_drawableHeight));
      if (event.type == SDL_FINGERDOWN) {
        post([pointers, id, p] { pointers->PointerDown(id, p); });
      } else if (event.type == SDL_FINGERMOTION) {
        post([pointers, id, p] { pointers->PointerMove(id, p); });
      } else {
        post([pointers, id, p] { pointers->PointerUp(id, p); });
      }
      break;
    }
    default: break;
  }
}

void Sdl2Platform::RunFrame() {
  PumpEvents();
  if (!_scene) return;
  UpdateDrawableSize();
  _scene->Tick();
  Present();
  // A tick that showed nothing new has time to spare for what a covering screen hides.
  if (!_presentedLastTick) _renderer->ReadyHiddenScene(*_scene);
}

void Sdl2Platform::StepFrame(double dt) {
  if (_scene && _scene->VirtualClockForTests()) _scene->VirtualClockForTests()->Advance(dt);
  RunFrame();
}

void Sdl2Platform::WaitForNextFrame(double atMostSeconds) {
  if (!_scene || QuitRequested() || atMostSeconds <= 0.0) return;
  const double now = _scene->TimeSinceStart();
  const double due = _scene->NextFrameDue();
  // A frame that changed the picture may be followed by more; one that changed nothing means
  // everything has come to rest.
  if (_presentedLastTick || _drawAgain || due <= now + RoutineScheduler::TimeTolerance) {
    Pace();
    return;
  }
  double seconds = atMostSeconds;
  if (due != Scene::Never && _scene->TimeScale() > 0.0f) {
    seconds = std::min(seconds, (due - now) / _scene->TimeScale());
  }
  WaitForEvent(seconds);
  _nextFrameTime = 0.0;  // the frame rate's rhythm starts again from the wake-up
}

void Sdl2Platform::WaitForEvent(double seconds) {
  if (_options.Offscreen) {
    // Nothing but a quit request reaches a window that is never shown, and SDL would wait for
    // it by polling every millisecond: a sleep in short slices costs far less.
    constexpr double Slice = 0.1;
    const double until = _clock.Now() + seconds;
    while (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      const double left = until - _clock.Now();
      if (left <= 0.0) return;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, Slice)));
      SDL_PumpEvents();
    }
    return;
  }
  if (seconds == Scene::Never) {
    SDL_WaitEvent(nullptr);
    return;
  }
  // Rounded up, so a timed wait is not woken a little early for nothing.
  const double ms = std::ceil(seconds * 1e3);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 1e9)));
}

void Sdl2Platform::Pace() {
  if (_targetFps <= 0 || !_options.PaceFrames) return;
  const double period = 1.0 / _targetFps;
  const double now = _clock.Now();
  if (_nextFrameTime <= 0.0 || now - _nextFrameTime > period) _nextFrameTime = now;
  _nextFrameTime += period;
  const double wait = _nextFrameTime - now;
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool Sdl2Platform::QuitRequested() const { return _quit || Application::QuitRequested(); }

bool Sdl2Platform::Screenshot(const std::string& path) {
  if (!_renderer->Initialized()) {
    Log::Error("No screenshot without a renderer: " + path);
    return false;
  }
  if (!_framesDrawn && _scene) {
    _renderer->Render(*_scene);
    _framesDrawn = true;
  }
  const Image frame = _renderer->ReadFrame();
  if (!frame.WritePng(path, Image::Packing::Fast)) return false;
  Log::Info("Screenshot written: " + path);
  return true;
}

void Sdl2Platform::TargetFrameRateChanged(int fps) {
  _targetFps = fps;
  _nextFrameTime = 0.0;
#if !defined(__EMSCRIPTEN__)
  // A set rate is kept by waiting; an unset one follows the display. In a browser the page's
  // display callback paces the frames, and a swap interval would change that callback's timing.
  if (_context) SDL_GL_SetSwapInterval(fps > 0 ? 0 : 1);
#endif
}

void Sdl2Platform::AntiAliasingChanged(int samples) { _renderer->Samples(samples); }

bool Sdl2Platform::OpenUrl(const std::string& url) {
  const bool printable = !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
  });
  if (!printable) {
    Log::Warning("Not opening an empty or malformed address");
    return false;
  }
  // SDL hands the address to the system's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("The address cannot be opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool Sdl2Platform::IsMobilePlatform() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__) || defined(__EMSCRIPTEN__)
  // A page is played as a phone's app is: it never quits, the browser closes it.
  return true;
#else
  return false;
#endif
}

}  // namespace engine
