#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::~AudioSource() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Forget(*this);
}

void AudioSource::Play() {
  // Like a sound on a switched-off object, a disabled source stays quiet.
  if (!clip_ || !IsActiveAndEnabled()) return;
  if (AudioSystem* audio = AudioSystem::Get()) audio->Play(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Stop(*this);
  playing_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = AudioSystem::Get(); audio && playing_) audio->ApplyVolume(*this);
}

void AudioSource::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, kLowestPriority);
}

void AudioSource::OnEnable() {
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Forget(*this);
  playing_ = false;
}

} // namespace engine
