// Cost of one frame of the scene loop with a board's worth of work: 200 components with a frame
// tick, 100 running tweens of every kind and 50 routines waiting for time.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace {

class Ticker : public engine::Component {
 public:
  int Ticks = 0;
  void Update() override { Ticks++; }
};

engine::Routine Waiter() {
  for (;;) co_await engine::WaitForSeconds(3600.0);
}

void SceneTick(benchmark::State& state) {
  constexpr float kLong = 1e6f;  // the tweens never end while measured
  engine::Scene scene;
  scene.MakeCurrent();
  engine::Tweens::Init(scene, 128);
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 200; ++i) {
    tickers.push_back(scene.CreateObject("ticker")->AddComponent<Ticker>());
  }
  for (int i = 0; i < 50; ++i) tickers[i]->StartRoutine(Waiter());
  std::vector<float> values(25, 0.0f);
  for (int i = 0; i < 25; ++i) {
    engine::Transform& t = tickers[i * 4]->GetTransform();
    engine::Tween::LocalMove(t, {1, 0, 1}, kLong).SetEase(engine::Ease::OutSine);
    engine::Tween::Rotate(tickers[i * 4 + 1]->GetTransform(), {0, 90, 0}, kLong);
    engine::Tween::ShakePosition(tickers[i * 4 + 2]->GetTransform(), kLong, {0.05f, 0, 0.05f}, 15);
    float* v = &values[static_cast<std::size_t>(i)];
    engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kLong);
  }
  for (auto _ : state) scene.Step(1.0 / 60.0);
  if (engine::Tweens::Of(scene).ActiveCount() != 100 || scene.Routines().Count() != 50) {
    state.SkipWithError("work ended early");
  }
}
BENCHMARK(SceneTick);

}  // namespace

BENCHMARK_MAIN();
