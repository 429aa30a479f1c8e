#pragma once
// A sound device that plays nothing but keeps time: a voice plays for its
// clip's length (forever when looping). Used headless, in tests and when the
// machine has no sound card. Tests can read what each voice plays.

#include "engine/audio/audio_device.h"

#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
  explicit NullAudioDevice(int voice_count = 32);

  std::string_view Name() const override { return "null"; }
  bool IsSilent() const override { return true; }
  int VoiceCount() const override { return int(voices_.size()); }
  std::unique_ptr<DeviceClip> Decode(const AudioClip& clip, std::string* error) override;
  bool Play(int voice, const DeviceClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(double seconds) override { now_ += seconds; }

  // ---- for tests ----
  // The path of the clip a voice plays ("" when idle) and its volume.
  std::string VoicePath(int voice) const;
  float VoiceVolume(int voice) const;

private:
  struct Voice {
    std::string path; // "" when idle
    double ends_at = 0.0;
    float volume = 0.0f;
    bool loop = false;
  };
  bool Valid(int voice) const { return voice >= 0 && voice < int(voices_.size()); }

  std::vector<Voice> voices_;
  double now_ = 0.0;
};

} // namespace engine
