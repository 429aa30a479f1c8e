/*
 * Connects a sound component to the audio system, which does the playing and may be absent, so
 * every call checks for it. The clip is loaded from its path on first use, and disabling or
 * destroying the source ends its sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/type_registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

FK_COMPONENT(AudioSource)

namespace {
float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

AudioSource::~AudioSource() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Forget(*this);
}

const std::shared_ptr<AudioClip>& AudioSource::Clip() {
  // The path can change without SetClip, so it is compared on each call. A failed load is
  // remembered too and not retried until the path changes.
  if (clip != loaded_path_) {
    loaded_path_ = clip;
    loaded_clip_ = clip.empty() ? nullptr : AudioClip::Load(clip);
  }
  return loaded_clip_;
}

void AudioSource::Play() {
  // Like a sound on a switched-off object, a disabled source stays quiet.
  if (!IsActiveAndEnabled() || !Clip()) return;
  if (AudioSystem* audio = AudioSystem::Get()) audio->Play(*this);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Stop(*this);
  playing_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> new_clip) {
  std::string path = new_clip ? new_clip->path() : std::string();
  // The pointer is compared as well, since another clip object can have the same path.
  if (path == clip && new_clip == loaded_clip_) return;
  Stop();
  // Setting both paths keeps Clip() from loading over the object just given.
  clip = loaded_path_ = std::move(path);
  loaded_clip_ = std::move(new_clip);
}

void AudioSource::SetVolume(float new_volume) {
  volume = ClampVolume(new_volume);
  if (AudioSystem* audio = AudioSystem::Get(); audio && playing_) audio->ApplyVolume(*this);
}

void AudioSource::SetPriority(int new_priority) {
  priority = std::clamp(new_priority, 0, kLowestPriority);
}

float AudioSource::PlayedVolume() const {
  // Clamped again because the field may have been set without SetVolume.
  return ClampVolume(volume);
}

int AudioSource::PlayedPriority() const {
  return std::clamp(priority, 0, kLowestPriority);
}

void AudioSource::OnEnable() {
  if (play_on_awake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (AudioSystem* audio = AudioSystem::Get()) audio->Forget(*this);
  playing_ = false;
}

} // namespace engine
