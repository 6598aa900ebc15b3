#pragma once
// Plays the game's sound effects as one-shots that overlap. Until the platform's audio output
// is attached, effects are only recorded (headless runs and tests read them).
#include <vector>

#include "engine/core/component.h"

class AudioController : public engine::Component {
 public:
  enum class AudioType : int { Move = 0, Win = 1, Lose = 2, ClickButton = 3, Random = 4, SuperChecker = 5 };

  static AudioController* Instance;

  void PlayOneShotAudio(AudioType type);
  // Plays through the instance, when there is one.
  static void PlayOneShot(AudioType type) {
    if (Instance) Instance->PlayOneShotAudio(type);
  }

  const std::vector<AudioType>& Played() const { return _played; }

 protected:
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  std::vector<AudioType> _played;
};
