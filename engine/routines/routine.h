#pragma once
// Suspendable routines as C++20 coroutines. A function returning `Routine` may `co_await` one of
// the waits below; the scene resumes it in the frame phase the wait belongs to. A routine does
// nothing until it is started on a component (Component::StartRoutine), and its first step runs
// inside that call. The scene owns started routines: stopping or destroying the owner destroys
// the coroutine frame, so a routine never resumes into a destroyed object.
//
// GCC 12 may destroy a temporary of a co_await expression twice. Keep what a co_await operand
// holds trivially destructible (a condition capturing plain pointers), or name the wait first:
//   auto wait = WaitUntil([owned] { ... });
//   co_await wait;
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct RoutineWait {
  WaitKind Kind = WaitKind::None;
  double Seconds = 0.0;         // delay, turned into a wake-up time when the wait starts
  std::function<bool()> Until;  // for WaitKind::Until
};

class Routine {
 public:
  struct promise_type {
    RoutineWait Wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(_handle, nullptr); }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = nullptr;
  }
  Handle _handle;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait Wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().Wait = std::move(Wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled game time; resumes on a later frame.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {{WaitKind::Seconds, seconds, {}}};
}
// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
// Resumes at the end of the current frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
// Resumes in the first later frame in which the condition holds (tested once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{WaitKind::Until, 0.0, std::move(condition)}};
}

class RoutineScheduler;

// Names a started routine. It stays valid to hold after the routine ends or its owner is
// destroyed; Running() then says false and Stop does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::weak_ptr<RoutineScheduler> scheduler, std::uint64_t id)
      : _scheduler(std::move(scheduler)), _id(id) {}
  bool Running() const;
  void Stop() const;
  explicit operator bool() const { return _id != 0; }
  std::uint64_t Id() const { return _id; }

 private:
  std::weak_ptr<RoutineScheduler> _scheduler;
  std::uint64_t _id = 0;
};

}  // namespace engine
