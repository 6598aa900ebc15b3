#pragma once
// The running state behind every tween handle. A node knows its clock, easing, target key,
// completion action and the scene object it is linked to; the kinds of tween (move, rotate,
// shake, float, sequence) only say how a value is read at the start, set along the way and
// set at the end. Not for game code: it goes through Tween and the handles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

namespace engine {

class Tweens;

namespace detail {

class TweenNode {
 public:
  enum class State { Playing, Completed, Killed };

  TweenNode(Tweens* owner, double duration) : Owner(owner), Duration(duration > 0 ? duration : 0) {}
  virtual ~TweenNode() = default;
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  // Puts the tween `time` seconds after its start. The first call reads the start value; a
  // time at or past the duration completes it. A tween whose linked object was destroyed is
  // dropped here without touching anything.
  void SetTime(double time);
  void Advance(double step) { SetTime(_elapsed + step); }
  // Stops a playing tween: with completion it jumps to its end value and runs its completion
  // action; without, the value stays where it is and the action never runs.
  void Stop(bool complete);
  // The tweens to stop for a target key: this one when it carries the key, else (sequences)
  // the matching tweens inside it.
  virtual void Collect(const void* /*target*/, std::vector<std::shared_ptr<TweenNode>>& /*found*/) {
  }

  bool Playing() const { return _state == State::Playing; }
  bool Begun() const { return _begun; }
  bool LinkAlive() const { return !Linked || static_cast<bool>(Link); }

  Tweens* Owner;
  double Duration;
  Ease Easing = Ease::OutQuad;
  const void* Target = nullptr;
  bool Linked = false;
  ObjectRef<GameObject> Link;
  std::function<void()> OnComplete;
  bool InSequence = false;  // driven by its sequence, not by the manager
  bool Fresh = true;        // not yet advanced by the manager
  double BornAt = 0.0;      // scene time when it was made

 protected:
  virtual void Begin() {}
  virtual void Seek(double eased) = 0;  // eased progress, below 1
  virtual void JumpToEnd() = 0;
  virtual void Kill() { _state = State::Killed; }

 private:
  friend class SequenceNode;
  void Complete();

  State _state = State::Playing;
  bool _begun = false;
  double _elapsed = 0.0;
};

// Runs its tweens on one timeline: an appended tween starts when everything before it has
// ended, a joined one together with the tween appended or joined last. The timeline itself
// runs linearly unless an easing is set on the sequence. A sequence has no object of its own:
// link it (LinkTo) when its completion action touches one.
class SequenceNode : public TweenNode {
 public:
  explicit SequenceNode(Tweens* owner) : TweenNode(owner, 0.0) { Easing = Ease::Linear; }
  // False (and nothing changes) when the tween cannot go into this sequence.
  bool Add(const std::shared_ptr<TweenNode>& node, bool join);
  void Collect(const void* target, std::vector<std::shared_ptr<TweenNode>>& found) override;

 protected:
  void Seek(double eased) override { SeekChildren(eased * Duration); }
  void JumpToEnd() override;
  void Kill() override;

 private:
  struct Entry {
    std::shared_ptr<TweenNode> Node;
    double Start;
  };
  void SeekChildren(double time);

  std::vector<Entry> _entries;
  double _lastStart = 0.0;
};

}  // namespace detail
}  // namespace engine
