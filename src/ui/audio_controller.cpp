#include "src/ui/audio_controller.h"

void AudioController::SetClips(
    std::shared_ptr<engine::AudioClip> move, std::shared_ptr<engine::AudioClip> win,
    std::shared_ptr<engine::AudioClip> lose, std::shared_ptr<engine::AudioClip> click,
    std::shared_ptr<engine::AudioClip> random, std::shared_ptr<engine::AudioClip> superChecker,
    std::shared_ptr<engine::AudioClip> refused, std::shared_ptr<engine::AudioClip> draw) {
  MoveAudioClip = std::move(move);
  WinAudioClip = std::move(win);
  LoseAudioClip = std::move(lose);
  ClickAudioClip = std::move(click);
  RandomAudioClip = std::move(random);
  SuperCheckerAudioClip = std::move(superChecker);
  RefusedAudioClip = std::move(refused);
  DrawAudioClip = std::move(draw);
}

void AudioController::PlayOneShotAudio(AudioType type) {
  const std::shared_ptr<engine::AudioClip>* clip = nullptr;
  switch (type) {
    case AudioType::Move: clip = &MoveAudioClip; break;
    case AudioType::Win: clip = &WinAudioClip; break;
    case AudioType::Lose: clip = &LoseAudioClip; break;
    case AudioType::ClickButton: clip = &ClickAudioClip; break;
    case AudioType::Random: clip = &RandomAudioClip; break;
    case AudioType::SuperChecker: clip = &SuperCheckerAudioClip; break;
    case AudioType::Refused: clip = &RefusedAudioClip; break;
    case AudioType::Draw: clip = &DrawAudioClip; break;
  }
  if (!clip) return;  // not one of the eight effects
  _played.push_back(type);
  if (SFXAudioSource) SFXAudioSource->PlayOneShot(*clip);
}
