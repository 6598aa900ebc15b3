#pragma once
// Tweens: values animated over seconds of scaled game time, in frame phase 4.
//
// A factory of Tween starts a tween at once and returns a handle for fluent set-up, e.g.
//   Tween::LocalMove(view.GetTransform(), end, 0.4f).SetEase(Ease::OutSine).OnComplete(done);
// Each tween reads its start value when it starts running, at its first update (in a sequence:
// when the timeline reaches it), so "from the current value" means the value at that moment.
// The default easing is OutQuad. Transform tweens carry the transform's address as their target
// key and are linked to its scene object; a float tween gets a key with SetTarget and a link
// with LinkTo. Tween::Kill(key, complete) stops every tween of a key, also those inside
// sequences (a sequence stops whole only when it carries the key itself): with completion the
// tween jumps to its end value and its completion action runs inside that call; without, the
// value stays and the action never runs. A tween whose linked object is destroyed is dropped
// silently. Handles stay valid to hold after their tween ends; they then do nothing.
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Transform;
class Tweens;
namespace detail {
class TweenNode;
class SequenceNode;
}  // namespace detail

// How a rotation tween turns each Euler angle: Numeric goes from the current value (in
// [0, 360)) to the given one as numbers, so 350 -> 10 goes back through 180; Fastest takes
// the shorter way round on each axis.
enum class RotateMode { Numeric, Fastest };

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenNode> node) : _node(node) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& OnComplete(std::function<void()> action);
  // The key Tween::Kill finds this tween by.
  TweenHandle& SetTarget(const void* target);
  // Drops the tween, without its completion action, once the object is destroyed.
  TweenHandle& LinkTo(GameObject& object);

  bool IsActive() const;
  void Kill(bool complete = false);

 protected:
  static std::shared_ptr<detail::TweenNode> NodeOf(const TweenHandle& handle) {
    return handle._node.lock();
  }
  std::weak_ptr<detail::TweenNode> _node;
};

class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(const std::shared_ptr<detail::SequenceNode>& node);
  // Both take a tween that has not run yet, and only while this sequence has not started and
  // stands at the top level; anything else is logged and ignored.
  SequenceHandle& Append(const TweenHandle& tween);
  SequenceHandle& Join(const TweenHandle& tween);
};

class Tween {
 public:
  // The tweens go to the scene of the transform's object (or the current scene).
  static TweenHandle LocalMove(Transform& transform, const glm::vec3& end, float duration);
  static TweenHandle LocalMoveY(Transform& transform, float end, float duration);
  // A local move along an arc: the straight way lifted by up to `height` along local y, most
  // halfway along the eased way and nothing at either end.
  static TweenHandle LocalJump(Transform& transform, const glm::vec3& end, float height,
                               float duration);
  // World rotation to the given Euler angles, in degrees.
  static TweenHandle Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                            RotateMode mode = RotateMode::Numeric);
  // Shakes the local position: up to `strength` per axis, `vibrato` swings over the
  // duration, each turned randomly by up to `randomness` degrees (0-180) from the way back;
  // with fadeOut the swings shrink to nothing. It ends exactly where it started.
  static TweenHandle ShakePosition(Transform& transform, float duration, const glm::vec3& strength,
                                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // A float read through `getter` at the start and written through `setter`; in the current
  // scene. Material and sprite fades are this with the colour's alpha.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
  // An empty sequence in the current scene.
  static SequenceHandle Sequence();

  // Stops the tweens of a target key in every scene; returns how many were stopped.
  static int Kill(const void* target, bool complete = false);

 private:
  static TweenHandle Start(Tweens& tweens, std::shared_ptr<detail::TweenNode> node);
};

}  // namespace engine
