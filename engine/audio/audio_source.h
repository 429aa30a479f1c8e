#pragma once
// A sound source on a scene object: one clip at a time, with a volume, a
// loop flag and a priority. When every voice of the device is busy, a source
// takes the voice of a less important one (a higher priority number).
// Disabling or destroying the source stops its sound.

#include "engine/core/component.h"

#include <memory>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
  // Priorities run from 0 (most important) to 256; 128 is the usual.
  static constexpr int kDefaultPriority = 128;
  static constexpr int kLowestPriority = 256;

  ~AudioSource() override;

  // ---- playing ----
  // Plays the clip from its start (restarting it if it plays); nothing
  // without a clip or without a running audio system.
  void Play();
  void Stop();
  // True from Play until the clip ends (never, when looping) or Stop.
  bool IsPlaying() const { return playing_; }

  // ---- settings ----
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  // Clamped to 0..1; applied at once when playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  int priority() const { return priority_; }
  // Clamped to 0..256.
  void SetPriority(int priority);
  // Play when the component becomes enabled (with a clip set).
  bool play_on_awake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class AudioSystem;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  int priority_ = kDefaultPriority;
  bool loop_ = false;
  bool play_on_awake_ = true;
  // Set by the audio system.
  bool playing_ = false;
  int voice_ = -1;
};

} // namespace engine
