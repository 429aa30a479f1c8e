#pragma once
// The small components effects are made of:
//   SpawnFX        destroys its object `lifetime` seconds after it starts
//   SpriteShadow   lets its object's renderer receive shadows
//   PlayAudioAnim  sounds and music that an animation's events play

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>

namespace Furrowkin {

class SpawnFX : public engine::Component {
public:
  float lifetime = 5.0f;

  FK_REFLECT(SpawnFX)
  FK_FIELD(lifetime)
  FK_REFLECT_END

  void Start() override;
};

class SpriteShadow : public engine::Component {
public:
  FK_REFLECT(SpriteShadow)
  FK_REFLECT_END

  void Start() override;
};

class PlayAudioAnim : public engine::Component {
public:
  std::string channel = "animation";
  float volume = 0.8f;

  FK_REFLECT(PlayAudioAnim)
  FK_FIELD(channel)
  FK_FIELD(volume)
  FK_REFLECT_END

  // As a sound effect that does not cut one already playing on the channel;
  // nothing without a channel or a clip.
  void PlaySound(const std::string& clip);
  void PlayMusic(const std::string& clip);
  void SetChannel(const std::string& name) { channel = name; }
  void SetVolume(float vol) { volume = vol; }
};

} // namespace Furrowkin
