#pragma once
// The scene: owns every scene object, runs the frame loop and keeps game time.
//
// One frame (Tick), in this order:
//   1. platform events queued since the last frame (pause/focus, taps, drags, keys);
//   2. Start (first run) and Update of every active component;
//   3. routines whose wait has ended (seconds of scaled time, next frame, a condition);
//   4. tween update, then LateUpdate of every active component that has started;
//   5. render;
//   6. routines waiting for the end of the frame; destruction of objects scheduled for it.
// Objects and components added while the frame runs are consistent: lists are iterated over
// snapshots, and destroyed objects are freed only in phase 6.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/routines/routine_scheduler.h"

namespace engine {

class Scene {
 public:
  // A scene without a clock of its own gets a virtual one (see VirtualClockForTests).
  explicit Scene(Clock* clock = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the frame loop runs; the first scene made becomes current.
  static Scene* Current();
  void MakeCurrent();

  // --- objects -------------------------------------------------------------------------
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Destroys at the end of this frame, or `delay` seconds of scaled game time from now.
  void Destroy(GameObject* object, float delay = 0.0f);
  // Destroys now (disable and destroy steps run inside this call).
  void DestroyImmediate(GameObject* object);
  GameObject* Find(const std::string& name) const;  // first active object with this name

  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : _objects) {
      if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
      for (auto& c : o->Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (auto& o : _objects) {
      if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
      for (auto& c : o->Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
      }
    }
    return found;
  }

  // All live objects in creation order.
  std::vector<GameObject*> Objects() const;

  // While loading, creation and enable steps wait; EndLoad runs them in creation order, so
  // references set after AddComponent are in place when Awake runs.
  void BeginLoad();
  void EndLoad();
  bool Loading() const { return _loading; }

  // --- frame loop ----------------------------------------------------------------------
  void Tick();
  // Advances the virtual clock by dt and runs one frame (tests and headless runs).
  void Step(double dt);
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  void Run(double seconds, double dt = 1.0 / 60.0);

  // Queued work handled in phase 1 of the next frame, in order.
  void Post(std::function<void()> event);
  void NotifyPause(bool paused);  // delivered at once to every active component
  void NotifyFocus(bool focused);

  // Phase 4 and 5 hooks, set by the tween and render modules. `playing` tells whether any tween
  // still needs frames.
  void SetTweenUpdater(std::function<void(float dt)> updater, std::function<bool()> playing = {}) {
    _tweenUpdater = std::move(updater);
    _tweensPlaying = std::move(playing);
  }
  void SetRenderer(std::function<void()> renderer) { _renderer = std::move(renderer); }

  // --- frames on demand ----------------------------------------------------------------
  // When the scene next needs a frame, in scaled game time: Now() (posted events, tweens, or
  // routines waiting for a frame), the earliest timed wait or delayed destruction, or Never
  // when only an outside event can change anything. Routines waiting for a condition do not
  // count: their conditions read scene state, which changes only in frames that run anyway.
  static constexpr double Never = std::numeric_limits<double>::infinity();
  double NextFrameDue() const;
  // The render hook reports each frame it put on screen; frames whose picture did not change
  // are not shown and not counted.
  void FramePresented();
  std::uint64_t PresentedFrames() const { return _presentedFrames; }
  // Scaled game time between the last two frames shown (0 before the second).
  float PresentedFrameDelta() const { return _presentedDelta; }

  // --- time ----------------------------------------------------------------------------
  double TimeSinceStart() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  float DeltaTime() const { return _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float TimeScale() const { return _timeScale; }
  void TimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  std::uint64_t FrameCount() const { return _frame; }
  bool InFrame() const { return _inFrame; }
  VirtualClock* VirtualClockForTests() { return _ownClock.get(); }

  RoutineScheduler& Routines() { return *_routines; }

 private:
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    ObjectRef<GameObject> Object;
    double Time;
  };

  void DestroyNow(GameObject* object);
  void DetachFromParent(GameObject* object);
  void RunStartAndUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  std::unique_ptr<VirtualClock> _ownClock;
  Clock* _clock;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<std::unique_ptr<GameObject>> _graveyard;
  std::vector<PendingDestroy> _pendingDestroy;
  std::vector<std::function<void()>> _events;
  std::vector<Component*> _deferredAwake;
  std::vector<Component*> _updateTargets;
  std::shared_ptr<RoutineScheduler> _routines;
  std::function<void(float)> _tweenUpdater;
  std::function<bool()> _tweensPlaying;
  std::function<void()> _renderer;
  bool _loading = false;
  bool _inFrame = false;
  double _lastClock = 0.0;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _timeScale = 1.0f;
  std::uint64_t _frame = 0;
  std::uint64_t _presentedFrames = 0;
  double _lastPresentedAt = 0.0;
  float _presentedDelta = 0.0f;
};

// Game time of the current scene, for code that has no scene at hand.
class Time {
 public:
  static double TimeSinceStart();
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double UnscaledTime();
  static float TimeScale();
  static void TimeScale(float scale);
  static std::uint64_t FrameCount();
};

}  // namespace engine
