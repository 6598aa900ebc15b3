#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

class MoveNode : public detail::TweenNode {
 public:
  MoveNode(Tweens* owner, Transform& transform, const glm::vec3& end, double duration)
      : TweenNode(owner, duration), _transform(transform), _end(end) {}

 protected:
  void Begin() override { _start = _transform.LocalPosition; }
  void Seek(double eased) override {
    _transform.LocalPosition = _start + (_end - _start) * static_cast<float>(eased);
  }
  void JumpToEnd() override { _transform.LocalPosition = _end; }

 private:
  Transform& _transform;
  glm::vec3 _start{0.0f};
  glm::vec3 _end;
};

class JumpNode : public detail::TweenNode {
 public:
  JumpNode(Tweens* owner, Transform& transform, const glm::vec3& end, float height, double duration)
      : TweenNode(owner, duration), _transform(transform), _end(end), _height(height) {}

 protected:
  void Begin() override { _start = _transform.LocalPosition; }
  void Seek(double eased) override {
    const float e = static_cast<float>(eased);
    glm::vec3 at = _start + (_end - _start) * e;
    at.y += _height * 4.0f * e * (1.0f - e);
    _transform.LocalPosition = at;
  }
  void JumpToEnd() override { _transform.LocalPosition = _end; }

 private:
  Transform& _transform;
  glm::vec3 _start{0.0f};
  glm::vec3 _end;
  float _height;
};

class RotateNode : public detail::TweenNode {
 public:
  RotateNode(Tweens* owner, Transform& transform, const glm::vec3& end, double duration,
             RotateMode mode)
      : TweenNode(owner, duration), _transform(transform), _end(end), _mode(mode) {}

 protected:
  void Begin() override {
    _start = _transform.EulerAngles();
    _delta = _end - _start;
    if (_mode == RotateMode::Fastest) {
      for (int axis = 0; axis < 3; ++axis) {
        float d = std::remainder(_delta[axis], 360.0f);  // in [-180, 180]
        _delta[axis] = d;
      }
    }
  }
  void Seek(double eased) override {
    _transform.EulerAngles(_start + _delta * static_cast<float>(eased));
  }
  void JumpToEnd() override { _transform.EulerAngles(_end); }

 private:
  Transform& _transform;
  glm::vec3 _start{0.0f};
  glm::vec3 _delta{0.0f};
  glm::vec3 _end;
  RotateMode _mode;
};

class ShakeNode : public detail::TweenNode {
 public:
  // `path` holds the offsets the shake passes through, starting and ending at zero.
  ShakeNode(Tweens* owner, Transform& transform, std::vector<glm::vec3> path, double duration)
      : TweenNode(owner, duration), _transform(transform), _path(std::move(path)) {}

 protected:
  void Begin() override { _start = _transform.LocalPosition; }
  void Seek(double eased) override {
    const double at = eased * static_cast<double>(_path.size() - 1);
    const std::size_t k = std::min(static_cast<std::size_t>(at), _path.size() - 2);
    const float f = static_cast<float>(at - static_cast<double>(k));
    _transform.LocalPosition = _start + glm::mix(_path[k], _path[k + 1], f);
  }
  void JumpToEnd() override { _transform.LocalPosition = _start; }

 private:
  Transform& _transform;
  glm::vec3 _start{0.0f};
  std::vector<glm::vec3> _path;
};

class FloatNode : public detail::TweenNode {
 public:
  FloatNode(Tweens* owner, std::function<float()> getter, std::function<void(float)> setter,
            float end, double duration)
      : TweenNode(owner, duration),
        _getter(std::move(getter)),
        _setter(std::move(setter)),
        _end(end) {}

 protected:
  void Begin() override { _start = _getter ? _getter() : 0.0f; }
  void Seek(double eased) override {
    if (_setter) _setter(_start + (_end - _start) * static_cast<float>(eased));
  }
  void JumpToEnd() override {
    if (_setter) _setter(_end);
  }

 private:
  std::function<float()> _getter;
  std::function<void(float)> _setter;
  float _start = 0.0f;
  float _end;
};

Scene* SceneOf(const Transform& transform) {
  GameObject* owner = transform.Owner();
  return owner ? &owner->GetScene() : Scene::Current();
}

Tweens* ManagerFor(Scene* scene) {
  if (!scene) {
    Log::Error("tween not started: there is no scene to run it");
    return nullptr;
  }
  return &Tweens::Of(*scene);
}

// Uniform in [0, 1) from 24 random bits: the same numbers with any standard library.
float Uniform(std::mt19937& random) {
  return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}

// Registers a transform tween: keyed by the transform, linked to its object.
void KeyToTransform(detail::TweenNode& node, Transform& transform) {
  node.Target = &transform;
  if (GameObject* owner = transform.Owner()) {
    node.Linked = true;
    node.Link.Reset(owner);
  }
}

// Turns `direction` about `axis` by `degrees`.
glm::vec3 Turn(const glm::vec3& direction, const glm::vec3& axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), axis) * direction;
}

// A random unit vector perpendicular to `v`.
glm::vec3 Perpendicular(std::mt19937& random, const glm::vec3& v) {
  for (;;) {
    const glm::vec3 r(Uniform(random) - 0.5f, Uniform(random) - 0.5f, Uniform(random) - 0.5f);
    const glm::vec3 c = glm::cross(v, r);
    if (glm::length(c) > 1e-3f) return glm::normalize(c);
  }
}

// The offsets of a shake: zero, `vibrato` swings, zero. Each swing heads back the way the
// last one came, turned by up to `randomness` degrees; the direction stays among the axes
// that have strength, so the full strength is used.
std::vector<glm::vec3> ShakePath(std::mt19937& random, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
  const int swings = std::max(0, vibrato);
  std::vector<glm::vec3> path;
  path.reserve(static_cast<std::size_t>(swings) + 2);
  path.emplace_back(0.0f);
  int active = 0;
  int still = -1;  // the axis without strength when exactly two have it
  for (int axis = 0; axis < 3; ++axis) {
    if (strength[axis] != 0.0f) {
      active++;
    } else {
      still = axis;
    }
  }
  glm::vec3 direction(0.0f);
  if (active == 1) {
    for (int axis = 0; axis < 3; ++axis) {
      if (strength[axis] != 0.0f) direction[axis] = Uniform(random) < 0.5f ? -1.0f : 1.0f;
    }
  } else if (active == 2) {
    glm::vec3 normal(0.0f);
    normal[still] = 1.0f;
    glm::vec3 first(0.0f);
    first[(still + 1) % 3] = 1.0f;
    direction = Turn(first, normal, Uniform(random) * 360.0f);
  } else if (active == 3) {
    const float z = Uniform(random) * 2.0f - 1.0f;
    const float phi = Uniform(random) * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {r * std::cos(phi), r * std::sin(phi), z};
  }
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  for (int i = 0; i < swings; ++i) {
    if (i > 0 && active > 0) {
      const float degrees = (Uniform(random) * 2.0f - 1.0f) * spread;
      if (active == 1) {
        direction = -direction;
      } else if (active == 2) {
        glm::vec3 normal(0.0f);
        normal[still] = 1.0f;
        direction = Turn(-direction, normal, degrees);
      } else {
        direction = Turn(-direction, Perpendicular(random, direction), degrees);
      }
    }
    const float amplitude =
        fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
    path.push_back(direction * strength * amplitude);
  }
  path.emplace_back(0.0f);
  return path;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto node = _node.lock()) node->Easing = ease;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (auto node = _node.lock(); node && node->Playing()) node->OnComplete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
  if (auto node = _node.lock()) node->Target = target;
  return *this;
}

TweenHandle& TweenHandle::LinkTo(GameObject& object) {
  if (auto node = _node.lock()) {
    node->Linked = true;
    node->Link.Reset(&object);
  }
  return *this;
}

bool TweenHandle::IsActive() const {
  auto node = _node.lock();
  return node && node->Playing() && node->LinkAlive();
}

void TweenHandle::Kill(bool complete) {
  if (auto node = _node.lock()) node->Stop(complete);
}

SequenceHandle::SequenceHandle(const std::shared_ptr<detail::SequenceNode>& node)
    : TweenHandle(node) {}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  // Only Tween::Sequence makes these handles, so the node is a sequence.
  if (auto node = std::static_pointer_cast<detail::SequenceNode>(_node.lock())) {
    node->Add(NodeOf(tween), false);
  }
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  if (auto node = std::static_pointer_cast<detail::SequenceNode>(_node.lock())) {
    node->Add(NodeOf(tween), true);
  }
  return *this;
}

TweenHandle Tween::Start(Tweens& tweens, std::shared_ptr<detail::TweenNode> node) {
  TweenHandle handle(node);
  tweens.Add(std::move(node));
  return handle;
}

TweenHandle Tween::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
  Tweens* tweens = ManagerFor(SceneOf(transform));
  if (!tweens) return {};
  auto node = std::make_shared<MoveNode>(tweens, transform, end, duration);
  KeyToTransform(*node, transform);
  return Start(*tweens, std::move(node));
}

TweenHandle Tween::LocalMoveY(Transform& transform, float end, float duration) {
  Tweens* tweens = ManagerFor(SceneOf(transform));
  if (!tweens) return {};
  Transform* t = &transform;
  auto node = std::make_shared<FloatNode>(
      tweens, [t] { return t->LocalPosition.y; }, [t](float y) { t->LocalPosition.y = y; }, end,
      duration);
  KeyToTransform(*node, transform);
  return Start(*tweens, std::move(node));
}

TweenHandle Tween::LocalJump(Transform& transform, const glm::vec3& end, float height,
                             float duration) {
  Tweens* tweens = ManagerFor(SceneOf(transform));
  if (!tweens) return {};
  auto node = std::make_shared<JumpNode>(tweens, transform, end, height, duration);
  KeyToTransform(*node, transform);
  return Start(*tweens, std::move(node));
}

TweenHandle Tween::Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                          RotateMode mode) {
  Tweens* tweens = ManagerFor(SceneOf(transform));
  if (!tweens) return {};
  auto node = std::make_shared<RotateNode>(tweens, transform, endEuler, duration, mode);
  KeyToTransform(*node, transform);
  return Start(*tweens, std::move(node));
}

TweenHandle Tween::ShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                                 int vibrato, float randomness, bool fadeOut) {
  Tweens* tweens = ManagerFor(SceneOf(transform));
  if (!tweens) return {};
  auto path = ShakePath(tweens->_random, strength, vibrato, randomness, fadeOut);
  auto node = std::make_shared<ShakeNode>(tweens, transform, std::move(path), duration);
  KeyToTransform(*node, transform);
  return Start(*tweens, std::move(node));
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
  Tweens* tweens = ManagerFor(Scene::Current());
  if (!tweens) return {};
  return Start(*tweens, std::make_shared<FloatNode>(tweens, std::move(getter), std::move(setter),
                                                    end, duration));
}

SequenceHandle Tween::Sequence() {
  Tweens* tweens = ManagerFor(Scene::Current());
  if (!tweens) return {};
  auto node = std::make_shared<detail::SequenceNode>(tweens);
  SequenceHandle handle(node);
  tweens->Add(std::move(node));
  return handle;
}

int Tween::Kill(const void* target, bool complete) {
  int stopped = 0;
  for (Tweens* tweens : Tweens::All()) stopped += tweens->Kill(target, complete);
  return stopped;
}

}  // namespace engine
