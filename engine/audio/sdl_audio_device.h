#pragma once
// The sound card through SDL_mixer: one mixer channel per voice. Opening
// fails cleanly on a machine without a sound device; the audio system then
// falls back to the null device.

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
  // The open device, or nullptr with the reason in `error`.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;

  std::string_view Name() const override { return "SDL_mixer"; }
  bool IsSilent() const override { return false; }
  int VoiceCount() const override { return voice_count_; }
  std::unique_ptr<DeviceClip> Decode(const AudioClip& clip, std::string* error) override;
  bool Play(int voice, const DeviceClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

private:
  explicit SdlAudioDevice(int voice_count) : voice_count_(voice_count) {}
  int voice_count_;
};

} // namespace engine
