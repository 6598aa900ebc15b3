#pragma once
// Plays the game's eight sound effects as one-shots on one audio source, so effects overlap.
// The scene sets the source and the clips. Without an audio device (headless runs, tests) the
// engine's audio output still records what was played, and so does Played().
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class AudioController : public engine::Component {
 public:
  enum class AudioType : int {
    Move = 0,
    Win = 1,
    Lose = 2,
    ClickButton = 3,
    Random = 4,
    SuperChecker = 5,
    Refused = 6,  // a tapped piece may not move
    Draw = 7      // a game ends drawn: neither the win's rise nor the loss's fall
  };

  // The controller of the living scene, or null: held by a reference that knows when the
  // scene object is gone, so a destroyed scene leaves nothing to play on.
  static AudioController* Instance() { return _instance.Get(); }

  engine::AudioSource* SFXAudioSource = nullptr;

  void PlayOneShotAudio(AudioType type);
  // Plays through the instance, when there is one.
  static void PlayOneShot(AudioType type) {
    if (AudioController* instance = Instance()) instance->PlayOneShotAudio(type);
  }

  // The clips in AudioType order: move, win, lose, click, random, crown, refusal, draw.
  void SetClips(std::shared_ptr<engine::AudioClip> move, std::shared_ptr<engine::AudioClip> win,
                std::shared_ptr<engine::AudioClip> lose, std::shared_ptr<engine::AudioClip> click,
                std::shared_ptr<engine::AudioClip> random,
                std::shared_ptr<engine::AudioClip> superChecker,
                std::shared_ptr<engine::AudioClip> refused,
                std::shared_ptr<engine::AudioClip> draw);

  // Every effect asked for, in order, whether or not a clip or device could play it.
  const std::vector<AudioType>& Played() const { return _played; }

 protected:
  void Awake() override { _instance.Reset(this); }

 private:
  std::shared_ptr<engine::AudioClip> MoveAudioClip;
  std::shared_ptr<engine::AudioClip> WinAudioClip;
  std::shared_ptr<engine::AudioClip> LoseAudioClip;
  std::shared_ptr<engine::AudioClip> ClickAudioClip;
  std::shared_ptr<engine::AudioClip> RandomAudioClip;
  std::shared_ptr<engine::AudioClip> SuperCheckerAudioClip;
  std::shared_ptr<engine::AudioClip> RefusedAudioClip;
  std::shared_ptr<engine::AudioClip> DrawAudioClip;
  std::vector<AudioType> _played;
  static inline engine::ObjectRef<AudioController> _instance;
};
