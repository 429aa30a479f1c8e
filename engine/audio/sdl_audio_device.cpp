/*
 * Plays sounds through SDL_mixer, using the voice number directly as the mixer channel. Open
 * starts SDL's audio subsystem and then the mixer, undoing the first if the second fails, and the
 * destructor shuts them down in reverse. Decode turns a whole file into a chunk, which Play hands
 * to a channel.
 */
#include "engine/audio/sdl_audio_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace engine {

namespace {

constexpr int kVoiceCount = 32;
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

class SdlClip final : public DeviceClip {
public:
  explicit SdlClip(Mix_Chunk* chunk) : chunk(chunk) {}
  ~SdlClip() override { Mix_FreeChunk(chunk); }
  Mix_Chunk* chunk;
};

int MixerVolume(float volume) {
  // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90.
  return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // OGG decoding is loaded on demand; WAV needs nothing.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    LogWarning(std::string("Audio: no OGG support in SDL_mixer: ") + Mix_GetError());
  // The count the mixer reports, not the one asked for, becomes the range of valid voices.
  int voices = Mix_AllocateChannels(kVoiceCount);
  const char* driver = SDL_GetCurrentAudioDriver();
  LogInfo(std::string("Audio: SDL_mixer on the \"") + (driver ? driver : "?") + "\" driver, " +
          std::to_string(voices) + " voices");
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(voices));
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<DeviceClip> SdlAudioDevice::Decode(const AudioClip& clip, std::string* error) {
  auto bytes = ReadFile(clip.file(), error);
  if (!bytes) return nullptr;
  // The stream reads straight from `bytes`, which must live until loading is done. The 1 makes the
  // loader close the stream, even on failure; the chunk has its own samples, so the bytes may go
  // afterwards.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return nullptr;
  }
  return std::make_unique<SdlClip>(chunk);
}

bool SdlAudioDevice::Play(int voice, const DeviceClip& clip, float volume, bool loop) {
  if (voice < 0 || voice >= voice_count_) return false;
  // A channel keeps its last volume, so the new one is set before the sound starts.
  Mix_Volume(voice, MixerVolume(volume));
  // The loop argument counts repeats: -1 is endless, 0 plays once. The call returns the channel
  // used, or -1 on failure.
  return Mix_PlayChannel(voice, static_cast<const SdlClip&>(clip).chunk, loop ? -1 : 0) == voice;
}

void SdlAudioDevice::Stop(int voice) {
  if (voice >= 0 && voice < voice_count_) Mix_HaltChannel(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (voice >= 0 && voice < voice_count_) Mix_Volume(voice, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  return voice >= 0 && voice < voice_count_ && Mix_Playing(voice) != 0;
}

} // namespace engine
