#pragma once
// A sound source on a scene object: one clip at a time, with a volume, a
// loop flag and a priority. When every voice of the device is busy, a source
// takes the voice of a less important one (a higher priority number).
// Disabling or destroying the source stops its sound.
//
// The settings are content fields ("clip": "sounds/furnace.wav"). Writing a
// field directly takes effect at the next Play; the setters apply at once.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
  // Priorities run from 0 (most important) to 256; 128 is the usual.
  static constexpr int kDefaultPriority = 128;
  static constexpr int kLowestPriority = 256;

  // ---- settings ----
  std::string clip;    // content path of the sound, "" for none
  float volume = 1.0f; // 0..1
  bool loop = false;
  int priority = kDefaultPriority;
  bool play_on_awake = true; // play when the component becomes enabled

  ~AudioSource() override;

  // ---- playing ----
  // Plays the clip from its start (restarting it if it plays); nothing
  // without a clip, while inactive, or without a running audio system.
  void Play();
  void Stop();
  // True from Play until the clip ends (never, when looping) or Stop.
  bool IsPlaying() const { return playing_; }

  // ---- setters ----
  // The loaded clip (nullptr without one, or when its file is missing).
  const std::shared_ptr<AudioClip>& Clip();
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> new_clip);
  // Clamped to 0..1; applied at once when playing.
  void SetVolume(float new_volume);
  // Clamped to 0..256.
  void SetPriority(int new_priority);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  FK_REFLECT(AudioSource)
  FK_FIELD(clip)
  FK_FIELD(volume)
  FK_FIELD(loop)
  FK_FIELD(priority)
  FK_FIELD(play_on_awake)
  FK_REFLECT_END

private:
  friend class AudioSystem;
  // The volume and priority as played: the fields, kept in range.
  float PlayedVolume() const;
  int PlayedPriority() const;

  std::shared_ptr<AudioClip> loaded_clip_; // the clip of `clip`, once loaded
  std::string loaded_path_;                // the path it was loaded from
  // Set by the audio system.
  bool playing_ = false;
  int voice_ = -1;
};

} // namespace engine
