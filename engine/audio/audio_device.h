#pragma once
// The sound device behind the audio system: a fixed number of voices, each
// playing one decoded clip at a volume, once or looping. The SDL_mixer
// device plays through the sound card; the null device plays silently but
// keeps time, so "is playing" ends when a clip would have ended.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// A clip decoded for one device (samples in the device's format).
class DeviceClip {
public:
  virtual ~DeviceClip() = default;
};

class AudioDevice {
public:
  virtual ~AudioDevice() = default;
  // "SDL_mixer", "null": for the log.
  virtual std::string_view Name() const = 0;
  // True when nothing can be heard (the null device).
  virtual bool IsSilent() const = 0;
  virtual int VoiceCount() const = 0;
  // Decodes the clip's file; nullptr (with the reason in `error`) when it cannot.
  virtual std::unique_ptr<DeviceClip> Decode(const AudioClip& clip, std::string* error) = 0;
  // Starts `clip` on `voice` from its beginning; false when the device refuses.
  virtual bool Play(int voice, const DeviceClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Real seconds since the last call (the null device's clock).
  virtual void Advance(double /*seconds*/) {}
};

} // namespace engine
