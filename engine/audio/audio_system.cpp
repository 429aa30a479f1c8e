/*
 * Links sounds to device voices: the voice table names the source on each voice, and that source
 * holds the voice's index in return. Play stops the source, gets the clip's decoded samples, picks
 * a voice and starts the device, and writes both sides of the link only once that has worked.
 * Table entries are cleared in Release alone, whether a sound was stopped, displaced, finished or
 * reset. A single global instance is registered with the World, which drives the per-frame check
 * for ended sounds.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
std::unique_ptr<AudioSystem> g_system;
// Survives Shutdown, so starting again without a device does not repeat the warning.
bool g_said_silent = false;
} // namespace

AudioSystem* AudioSystem::Get() {
  return g_system.get();
}

AudioSystem& AudioSystem::Start(AudioBackend backend) {
  std::unique_ptr<AudioDevice> device;
  if (backend != AudioBackend::Null) {
    std::string error;
    device = SdlAudioDevice::Open(&error);
    if (!device && !g_said_silent) {
      LogWarning("Audio: no sound device (" + error + "); the game runs silent");
      g_said_silent = true;
    }
  }
  if (!device) device = std::make_unique<NullAudioDevice>();
  return Start(std::move(device));
}

AudioSystem& AudioSystem::Start(std::unique_ptr<AudioDevice> device) {
  Shutdown();
  g_system = std::make_unique<AudioSystem>(std::move(device));
  World::Get().AddSystem(g_system.get());
  return *g_system;
}

void AudioSystem::Shutdown() {
  if (!g_system) return;
  // The World was given a plain pointer, so it must drop it before the object is freed.
  World::Get().RemoveSystem(g_system.get());
  g_system.reset();
}

// A null argument becomes a null device, so the other methods use device_ unchecked. The table is
// sized from device_, which works because device_ is declared, and so initialized, first.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()),
      voice_owner_(device_->VoiceCount(), nullptr) {}

// Sources can outlive the system; releasing them keeps them from claiming to play on a voice that
// is gone.
AudioSystem::~AudioSystem() {
  for (int voice = 0; voice < int(voice_owner_.size()); ++voice) Release(voice);
}

bool AudioSystem::IsSilent() const {
  return device_->IsSilent();
}

void AudioSystem::Preload(const AudioClip& clip) {
  Decoded(clip);
}

const DeviceClip* AudioSystem::Decoded(const AudioClip& clip) {
  // The cache is keyed by path, so separate clip objects with the same path share one set of
  // samples.
  auto it = decoded_.find(clip.path());
  if (it == decoded_.end()) {
    std::string error;
    auto decoded = device_->Decode(clip, &error);
    if (!decoded) LogWarning("Sound file " + clip.path() + ": cannot be decoded: " + error);
    it = decoded_.emplace(clip.path(), std::move(decoded)).first;
  }
  return it->second.get();
}

// Returns a voice that is already released, or -1. Among busy voices the highest priority number
// loses, and on a tie the lowest index. With owners at 128, 200 and 200, a request at 128 takes
// voice 1, while a request at 200 gets nothing.
int AudioSystem::FindVoice(int priority) {
  int quietest = -1;
  for (int voice = 0; voice < int(voice_owner_.size()); ++voice) {
    AudioSource* owner = voice_owner_[voice];
    if (!owner) return voice;
    // A voice whose sound ended but was not yet noticed is free too.
    if (!device_->IsPlaying(voice)) {
      Release(voice);
      return voice;
    }
    if (quietest < 0 || owner->PlayedPriority() > voice_owner_[quietest]->PlayedPriority())
      quietest = voice;
  }
  // Only a strictly less important sound gives up its voice.
  if (quietest >= 0 && voice_owner_[quietest]->PlayedPriority() > priority) {
    Release(quietest);
    return quietest;
  }
  return -1;
}

void AudioSystem::Release(int voice) {
  AudioSource* owner = voice_owner_[voice];
  if (!owner) return;
  device_->Stop(voice);
  owner->voice_ = -1;
  owner->playing_ = false;
  voice_owner_[voice] = nullptr;
}

bool AudioSystem::Play(AudioSource& source) {
  // Stopping first means a source never holds two voices and its own voice is free for the
  // restart. It also leaves the source silent when a later step fails.
  Stop(source);
  const std::shared_ptr<AudioClip>& clip = source.Clip();
  if (!clip) return false;
  const DeviceClip* decoded = Decoded(*clip);
  if (!decoded) return false;
  int voice = FindVoice(source.PlayedPriority());
  if (voice < 0) {
    LogDebug("Audio: every voice is busy with more important sounds; " + clip->path() +
             " is not played");
    return false;
  }
  if (!device_->Play(voice, *decoded, source.PlayedVolume() * AudioListener::Volume(), source.loop))
    return false;
  voice_owner_[voice] = &source;
  source.voice_ = voice;
  source.playing_ = true;
  return true;
}

void AudioSystem::Stop(AudioSource& source) {
  // The index counts only if the table agrees, so a stale one cannot stop another source's sound.
  if (source.voice_ >= 0 && source.voice_ < int(voice_owner_.size()) &&
      voice_owner_[source.voice_] == &source)
    Release(source.voice_);
  source.voice_ = -1;
  source.playing_ = false;
}

void AudioSystem::ApplyVolume(AudioSource& source) {
  if (source.voice_ >= 0 && voice_owner_[source.voice_] == &source)
    device_->SetVolume(source.voice_, source.PlayedVolume() * AudioListener::Volume());
}

void AudioSystem::Forget(AudioSource& source) {
  Stop(source);
}

void AudioSystem::RefreshVolumes() {
  for (AudioSource* owner : voice_owner_)
    if (owner) ApplyVolume(*owner);
}

void AudioSystem::Update(double real_seconds) {
  // The clock moves first, so a sound that ends within this step is released now and not a frame
  // later.
  device_->Advance(real_seconds);
  for (int voice = 0; voice < int(voice_owner_.size()); ++voice)
    if (voice_owner_[voice] && !device_->IsPlaying(voice)) Release(voice);
}

void AudioSystem::EndFrame() {
  Update(Time::UnscaledDeltaTime());
}

// Only the voices are given up; the device and the decoded clips stay for the next scene.
void AudioSystem::WorldReset() {
  for (int voice = 0; voice < int(voice_owner_.size()); ++voice) Release(voice);
}

int AudioSystem::PlayingCount() const {
  int count = 0;
  for (AudioSource* owner : voice_owner_) count += owner != nullptr;
  return count;
}

} // namespace engine
