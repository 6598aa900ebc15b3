#include "engine/tween/tween_node.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace engine::detail {
namespace {
// Float frame times add up to a hair below a round duration; count that as arrived.
constexpr double kArrived = 1e-6;
}  // namespace

void TweenNode::SetTime(double time) {
  if (_state != State::Playing) return;
  if (!LinkAlive()) {
    _state = State::Killed;
    return;
  }
  if (!_begun) {
    _begun = true;
    Begin();
  }
  _elapsed = std::max(0.0, time);
  if (_elapsed >= Duration - kArrived) {
    Complete();
    return;
  }
  Seek(Evaluate(Easing, _elapsed / Duration));
}

void TweenNode::Stop(bool complete) {
  if (_state != State::Playing) return;
  if (!LinkAlive()) {
    _state = State::Killed;
  } else if (complete) {
    Complete();
  } else {
    Kill();
  }
}

void TweenNode::Complete() {
  // Marked first: the end value or the action may stop tweens, this one included.
  _state = State::Completed;
  if (!_begun) {
    _begun = true;
    Begin();
  }
  JumpToEnd();
  if (OnComplete) {
    auto action = std::move(OnComplete);
    OnComplete = nullptr;
    action();
  }
}

bool SequenceNode::Add(const std::shared_ptr<TweenNode>& node, bool join) {
  if (!node || node.get() == this || node->Owner != Owner || !node->Playing() || node->InSequence ||
      node->Begun() || InSequence || Begun() || !Playing()) {
    Log::Warning(
        "tween not added to the sequence: a sequence takes only new tweens of its own "
        "scene, and only before it starts or is put into another sequence");
    return false;
  }
  const double start = join ? _lastStart : Duration;
  _lastStart = start;
  Duration = std::max(Duration, start + node->Duration);
  node->InSequence = true;
  _entries.push_back({node, start});
  return true;
}

void SequenceNode::SeekChildren(double time) {
  // Index loop over copies: a completion action may add to the timeline's owner or stop
  // tweens in it.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry entry = _entries[i];
    if (time < entry.Start - kArrived) continue;
    entry.Node->SetTime(time - entry.Start);
  }
}

void SequenceNode::JumpToEnd() { SeekChildren(std::numeric_limits<double>::infinity()); }

void SequenceNode::Kill() {
  TweenNode::Kill();
  for (auto& entry : _entries) entry.Node->Stop(false);
}

void SequenceNode::Collect(const void* target, std::vector<std::shared_ptr<TweenNode>>& found) {
  for (auto& entry : _entries) {
    if (!entry.Node->Playing()) continue;
    if (entry.Node->Target == target) {
      found.push_back(entry.Node);
    } else {
      entry.Node->Collect(target, found);
    }
  }
}

}  // namespace engine::detail
