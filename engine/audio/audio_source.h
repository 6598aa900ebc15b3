#pragma once
// A component that plays sounds. One-shots never stop or replace each other: they overlap.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  float Volume = 1.0f;
  bool Mute = false;

  // Plays the clip once at Volume x volumeScale; nothing for a null clip or an inactive source.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
};

}  // namespace engine
