#include "src/diagnostics/metrics_controller.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/scene.h"

namespace {

void SetText(engine::UiText* text, std::string value) {
  if (text) text->Value = std::move(value);
}

// Game time can stand still (a paused clock): such a frame measures nothing.
bool UsableFrame(float d) { return d > 0.0f && std::isfinite(d); }

}  // namespace

void MetricsController::ActivateMetrics(bool state) {
  IsFpsActive = state;
  if (MetricsContainer) MetricsContainer->SetActive(state);
}

void MetricsController::Reset() { _badMs = EmptyBuckets(); }

void MetricsController::Init() {
  _timer = static_cast<float>(GetScene().TimeSinceStart());
  _nextUpdateTime = _timer + UpdateInterval;
  _nextAverageUpdateTime = _timer + AverageInterval;
  _nextMemoryUpdateTime = _timer + MemoryInterval;
  _nextMinMaxFpsUpdateTime = _timer + MinMaxFpsInterval;
  const float d = GetScene().DeltaTime();
  // Before any frame has a duration the first measured frame sets the lowest rate.
  _minFps = UsableFrame(d) ? static_cast<int>(1.0f / d) : std::numeric_limits<int>::max();
}

void MetricsController::Update() {
  if (engine::Input::GetKeyDown(ToggleKey)) ActivateMetrics(!IsFpsActive);
  // Frames are counted as the screen shows them: a tick that left the picture as it was is no
  // frame, and the duration is the time since the frame shown before.
  const engine::Scene& scene = GetScene();
  const std::uint64_t shown = scene.PresentedFrames();
  if (shown == _measuredFrames) return;
  _measuredFrames = shown;
  if (IsFpsActive) Measure(scene.PresentedFrameDelta(), scene.TimeScale());
}

void MetricsController::Measure(float d, float timeScale) {
  if (!UsableFrame(d)) return;
  _timer += d;
  ++_frames;
  ++_avgFrames;
  _accum += timeScale / d;
  CalculateBadFrames(d);
  const int m = static_cast<int>(1.0f / d);
  _momentalFps = m;
  _accumMomentalFps += m;
  if (m < _minFps) _minFps = m;
  if (m > _maxFps) _maxFps = m;
  UpdateMomentalFPSView();
  if (_timer >= _nextUpdateTime) {
    _nextUpdateTime = _timer + UpdateInterval;
    _currentFps = static_cast<int>(_accum / static_cast<float>(_frames));
    UpdateFPSView();
    _accum = 0.0f;
    _frames = 0;
  }
  if (_timer >= _nextAverageUpdateTime) {
    _nextAverageUpdateTime = _timer + AverageInterval;
    UpdateAverageFPSView();
    _accumMomentalFps = 0;
    _avgFrames = 0;
  }
  if (_timer >= _nextMinMaxFpsUpdateTime) {
    _nextMinMaxFpsUpdateTime = _timer + MinMaxFpsInterval;
    UpdateMinMaxFpsView();
    _minFps = _maxFps = _momentalFps;
  }
  if (_timer >= _nextMemoryUpdateTime) {
    _nextMemoryUpdateTime = _timer + MemoryInterval;
    UpdateMemoryView();
  }
}

void MetricsController::CalculateBadFrames(float lastTimeFrame) {
  const long ms = std::lround(static_cast<double>(lastTimeFrame) * 1000.0);
  int* bucket = nullptr;
  for (auto& [threshold, count] : _badMs) {
    if (threshold > ms) break;
    bucket = &count;
  }
  if (bucket) ++*bucket;
  UpdateBadFramesView();
}

std::string MetricsController::GetStringColor(float value) {
  const char* color = value < 30.0f ? "red" : value < 40.0f ? "yellow" : "white";
  // Whole numbers, halves away from zero.
  const long number = std::lround(static_cast<double>(value));
  return std::string("<color=\"") + color + "\">" + std::to_string(number) + "</color>";
}

void MetricsController::UpdateFPSView() {
  SetText(FpsText, GetStringColor(static_cast<float>(_currentFps)) + " FPS");
}

void MetricsController::UpdateMomentalFPSView() {
  SetText(MomentalFpsText,
          "Momental: " + GetStringColor(static_cast<float>(_momentalFps)) + " FPS");
}

void MetricsController::UpdateAverageFPSView() {
  // Integer division, as the average is of whole per-frame rates.
  const int average = _avgFrames > 0 ? _accumMomentalFps / _avgFrames : 0;
  SetText(AverageFpsText, "Average: " + GetStringColor(static_cast<float>(average)) + " FPS");
}

void MetricsController::UpdateMinMaxFpsView() {
  SetText(MinMaxFpsText, "Min " + GetStringColor(static_cast<float>(_minFps)) + " FPS Max " +
                             GetStringColor(static_cast<float>(_maxFps)) + " FPS");
}

void MetricsController::UpdateBadFramesView() {
  std::string text;
  for (const auto& [threshold, count] : _badMs) {
    text += "BF" + std::to_string(threshold) + " ms count: " + std::to_string(count) + "\n";
  }
  SetText(BadFramesText, std::move(text));
}

void MetricsController::UpdateMemoryView() {
  // The engine's allocated bytes; where the allocator cannot tell, what the process holds.
  std::uint64_t bytes = engine::Application::AllocatedMemory();
  if (bytes == 0) bytes = engine::Application::ResidentMemory();
  const float mebibytes = static_cast<float>(static_cast<double>(bytes) / (1024.0 * 1024.0));
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(mebibytes));
  const std::uint64_t deviceMb = engine::Application::DeviceMemory() / (1024 * 1024);
  SetText(MemoryText, std::string("Memory:") + number + "/" + std::to_string(deviceMb) + " MB");
}
