#include "engine/core/scene.h"

#include <algorithm>

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene(Clock* clock) : _routines(std::make_shared<RoutineScheduler>()) {
  if (!clock) {
    _ownClock = std::make_unique<VirtualClock>();
    clock = _ownClock.get();
  }
  _clock = clock;
  _lastClock = _clock->Now();
  if (!g_current) g_current = this;
}

Scene::~Scene() {
  // Teardown frees everything without running game callbacks: other controllers may already be
  // gone, and nothing is saved from here.
  _routines.reset();
  _objects.clear();
  _graveyard.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(this, name);
  GameObject* raw = object.get();
  _objects.push_back(std::move(object));
  if (parent && !parent->IsDestroyed()) {
    raw->_parent = parent;
    parent->_children.push_back(raw);
    raw->UpdateActiveInTree();
  }
  return raw;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  _pendingDestroy.push_back({ObjectRef<GameObject>(object), _time + std::max(0.0f, delay)});
}

void Scene::DestroyImmediate(GameObject* object) { DestroyNow(object); }

void Scene::DestroyNow(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  auto children = object->_children;
  for (GameObject* child : children) DestroyNow(child);
  object->MarkDestroyed();
  DetachFromParent(object);
  auto it = std::find_if(_objects.begin(), _objects.end(),
                         [object](auto& o) { return o.get() == object; });
  if (it != _objects.end()) {
    _graveyard.push_back(std::move(*it));
    _objects.erase(it);
  }
}

void Scene::DetachFromParent(GameObject* object) {
  if (object->_parent) std::erase(object->_parent->_children, object);
  object->_parent = nullptr;
  object->UpdateActiveInTree();
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : _objects) {
    if (!o->IsDestroyed() && o->ActiveInHierarchy() && o->Name == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> list;
  list.reserve(_objects.size());
  for (auto& o : _objects) {
    if (!o->IsDestroyed()) list.push_back(o.get());
  }
  return list;
}

void Scene::BeginLoad() { _loading = true; }

void Scene::EndLoad() {
  _loading = false;
  // Creation steps first for every component, then enable steps, in creation order, so
  // single-instance components register before anything asks for them.
  auto pending = std::move(_deferredAwake);
  _deferredAwake.clear();
  for (Component* c : pending) {
    if (c->IsDestroyed() || !c->Object().ActiveInHierarchy() || c->_awoken) continue;
    c->_awoken = true;
    c->Awake();
  }
  for (Component* c : pending) {
    if (c->IsDestroyed() || !c->_awoken || !c->_enabled || c->_live) continue;
    if (!c->Object().ActiveInHierarchy()) continue;
    c->_live = true;
    c->OnEnable();
  }
}

void Scene::Post(std::function<void()> event) { _events.push_back(std::move(event)); }

void Scene::NotifyPause(bool paused) {
  std::vector<Component*> targets;
  for (auto& o : _objects) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

void Scene::NotifyFocus(bool focused) {
  std::vector<Component*> targets;
  for (auto& o : _objects) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
  }
}

void Scene::RunStartAndUpdate() {
  // The list's storage is kept from frame to frame; taken out while it runs, so a frame run
  // from inside a component's step works on a list of its own.
  std::vector<Component*> targets = std::move(_updateTargets);
  targets.clear();
  for (auto& o : _objects) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (!c->_started && c->IsActiveAndEnabled()) {
      c->_started = true;
      c->Start();
    }
  }
  for (Component* c : targets) {
    if (c->_started && c->IsActiveAndEnabled()) c->Update();
  }
  _updateTargets = std::move(targets);
}

void Scene::RunLateUpdate() {
  std::vector<Component*> targets;
  for (auto& o : _objects) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    if (c->_started && c->IsActiveAndEnabled()) c->LateUpdate();
  }
}

void Scene::Tick() {
  const double now = _clock->Now();
  const double unscaled = std::max(0.0, now - _lastClock);
  _lastClock = now;
  _unscaledDeltaTime = static_cast<float>(unscaled);
  _deltaTime = static_cast<float>(unscaled * _timeScale);
  _unscaledTime += unscaled;
  _time += unscaled * _timeScale;
  _frame++;
  _inFrame = true;

  auto events = std::move(_events);
  _events.clear();
  for (auto& e : events) e();

  RunStartAndUpdate();
  if (_routines) _routines->ResumeTimed(_time, _frame);
  if (_tweenUpdater) _tweenUpdater(_deltaTime);
  RunLateUpdate();
  if (_renderer) _renderer();
  if (_routines) _routines->ResumeEndOfFrame(_time, _frame);

  auto pending = std::move(_pendingDestroy);
  _pendingDestroy.clear();
  for (auto& p : pending) {
    GameObject* o = p.Object.Get();
    if (!o) continue;
    if (p.Time <= _time + RoutineScheduler::TimeTolerance) {
      DestroyNow(o);
    } else {
      _pendingDestroy.push_back(std::move(p));
    }
  }
  FlushDestroyed();
  _inFrame = false;
}

void Scene::FlushDestroyed() { _graveyard.clear(); }

double Scene::NextFrameDue() const {
  if (!_events.empty() || (_tweensPlaying && _tweensPlaying())) return _time;
  double due = _routines ? _routines->NextWakeTime(_time) : Never;
  for (const PendingDestroy& p : _pendingDestroy) {
    if (p.Object.Get()) due = std::min(due, p.Time);
  }
  return due;
}

void Scene::FramePresented() {
  if (_presentedFrames > 0) _presentedDelta = static_cast<float>(_time - _lastPresentedAt);
  _lastPresentedAt = _time;
  ++_presentedFrames;
}

void Scene::Step(double dt) {
  if (_ownClock) _ownClock->Advance(dt);
  Tick();
}

void Scene::Run(double seconds, double dt) {
  const double end = _unscaledTime + seconds - 1e-9;
  while (_unscaledTime < end) Step(dt);
}

double Time::TimeSinceStart() { return Scene::Current() ? Scene::Current()->TimeSinceStart() : 0; }
float Time::DeltaTime() { return Scene::Current() ? Scene::Current()->DeltaTime() : 0; }
float Time::UnscaledDeltaTime() {
  return Scene::Current() ? Scene::Current()->UnscaledDeltaTime() : 0;
}
double Time::UnscaledTime() { return Scene::Current() ? Scene::Current()->UnscaledTime() : 0; }
float Time::TimeScale() { return Scene::Current() ? Scene::Current()->TimeScale() : 1; }
void Time::TimeScale(float scale) {
  if (Scene::Current()) Scene::Current()->TimeScale(scale);
}
std::uint64_t Time::FrameCount() { return Scene::Current() ? Scene::Current()->FrameCount() : 0; }

}  // namespace engine
