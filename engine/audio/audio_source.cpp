#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || Mute || !IsActiveAndEnabled()) return;
  AudioOutput::Play(clip, Volume * volumeScale);
}

}  // namespace engine
