#pragma once
// Where game time comes from. The platform owns the clock: real time natively, a virtual
// clock that tests and headless runs advance by hand.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed origin, never decreasing.
  virtual double Now() const = 0;
};

class RealClock : public Clock {
 public:
  RealClock() : _origin(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
  }

 private:
  std::chrono::steady_clock::time_point _origin;
};

class VirtualClock : public Clock {
 public:
  double Now() const override { return _now; }
  void Advance(double seconds) {
    if (seconds > 0) _now += seconds;
  }

 private:
  double _now = 0.0;
};

}  // namespace engine
