/*
 * Simulates playback with a clock that Advance moves: Play records when the sound would end, and
 * IsPlaying compares that with the present time. An empty path marks an idle voice, so Stop just
 * resets the entry.
 */
#include "engine/audio/null_audio_device.h"

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {
// The null device needs only the clip's length.
class NullClip final : public DeviceClip {
public:
  explicit NullClip(const AudioClip& clip) : path(clip.path()), length(clip.length()) {}
  std::string path;
  double length;
};
} // namespace

NullAudioDevice::NullAudioDevice(int voice_count) : voices_(voice_count > 0 ? voice_count : 1) {}

std::unique_ptr<DeviceClip> NullAudioDevice::Decode(const AudioClip& clip, std::string*) {
  return std::make_unique<NullClip>(clip);
}

bool NullAudioDevice::Play(int voice, const DeviceClip& clip, float volume, bool loop) {
  if (!Valid(voice)) return false;
  // The cast holds only for clips made by this device's own Decode.
  const auto& decoded = static_cast<const NullClip&>(clip);
  // Started at 2.0, a clip of 1.5 seconds ends at 3.5 and counts as ended from exactly then on.
  voices_[voice] = Voice{decoded.path, now_ + decoded.length, volume, loop};
  return true;
}

void NullAudioDevice::Stop(int voice) {
  if (Valid(voice)) voices_[voice] = Voice{};
}

void NullAudioDevice::SetVolume(int voice, float volume) {
  if (Valid(voice)) voices_[voice].volume = volume;
}

bool NullAudioDevice::IsPlaying(int voice) const {
  if (!Valid(voice) || voices_[voice].path.empty()) return false;
  return voices_[voice].loop || now_ < voices_[voice].ends_at;
}

std::string NullAudioDevice::VoicePath(int voice) const {
  return IsPlaying(voice) ? voices_[voice].path : std::string();
}

// Unlike VoicePath, this still reports the volume of a sound that has run out, until Stop or the
// next Play.
float NullAudioDevice::VoiceVolume(int voice) const {
  return Valid(voice) ? voices_[voice].volume : 0.0f;
}

} // namespace engine
