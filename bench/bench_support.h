#pragma once
// What the frame benchmarks measure, the way a user pays for it: CPU time of the whole process
// (every thread, so the software rasteriser's threads count), of the main thread alone, wall
// time, resident memory, and a clock that runs virtual while a script drives the game and real
// once the game is left alone.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"

namespace bench {

inline double CpuMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}
inline double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
inline double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }

inline double WallMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double ResidentMb() {
  return static_cast<double>(engine::Application::ResidentMemory()) / (1024.0 * 1024.0);
}

inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index =
      static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

// CPU and frames over a stretch of frames, taken as totals so work a frame leaves to the
// rasteriser's threads is counted even when it finishes during the next frame.
struct Stretch {
  double StartWall = WallMs(), StartProcess = ProcessCpuMs(), StartThread = ThreadCpuMs();
  double Wall() const { return WallMs() - StartWall; }
  double Process() const { return ProcessCpuMs() - StartProcess; }
  double Thread() const { return ThreadCpuMs() - StartThread; }
};

// Virtual time while a script steps it frame by frame; real time, continuing from there, after
// GoReal(), so the game can be left alone in the platform's own loop; virtual again after
// GoVirtual().
class SwitchableClock : public engine::Clock {
 public:
  double Now() const override { return _real ? _offset + _wall.Now() : _virtual; }
  void Advance(double seconds) {
    if (!_real && seconds > 0) _virtual += seconds;
  }
  void GoReal() {
    if (_real) return;
    _offset = _virtual - _wall.Now();
    _real = true;
  }
  void GoVirtual() {
    if (!_real) return;
    _virtual = Now();
    _real = false;
  }

 private:
  engine::RealClock _wall;
  double _virtual = 0.0, _offset = 0.0;
  bool _real = false;
};

}  // namespace bench
