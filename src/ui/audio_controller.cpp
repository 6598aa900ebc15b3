#include "src/ui/audio_controller.h"

AudioController* AudioController::Instance = nullptr;

void AudioController::PlayOneShotAudio(AudioType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value > 5) return;
  _played.push_back(type);
}
