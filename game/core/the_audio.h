#pragma once
// The audio manager: plays the game's sounds and music on named channels.
// Each channel is a sound source of its own (a child object named
// "AudioChannel-" + name, made on first use), so a sound on "plant" never
// cuts one on "player", and a channel can refuse to cut its running sound.
// Volumes come from the world-state record: the master volume on the
// engine's listener, the effect and music volumes on every channel.
//
// Channels the game uses: "music", "UI", "shop", "craft", "learn",
// "destruct", "animation", and "character", "furnace", "item", "plant",
// "player" for the things in the world. Any other name works as well.
//
// Sounds are content paths ("sounds/hoe.wav"); "" is no sound.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <map>
#include <string>

namespace engine {
class AudioSource;
}

namespace Furrowkin {

class TheAudio : public engine::Component {
public:
  // Engine priority of the channels the play operations create.
  static constexpr int kChannelPriority = 128;
  // Volume of a channel that was never asked for one.
  static constexpr float kDefaultSfxVolume = 0.8f;
  static constexpr float kDefaultMusicVolume = 0.4f;

  // ---- state (fresh in every scene) ----
  std::map<std::string, engine::Handle<engine::AudioSource>> channels_sfx;
  std::map<std::string, engine::Handle<engine::AudioSource>> channels_music;
  std::map<std::string, float> channels_volume; // the volume last asked for, by channel

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static TheAudio* Get();

  // ---- playing ----
  // Plays `sound` on an effect channel at `vol` times the effect volume.
  // Without `priority` a sound still running on the channel is left to end
  // and the new one is dropped.
  void PlaySFX(const std::string& channel, const std::string& sound, float vol = 0.8f,
               bool priority = false);
  // Plays `music` on a music channel at `vol` times the music volume, unless
  // that very track already plays there.
  void PlayMusic(const std::string& channel, const std::string& music, float vol = 0.4f,
                 bool loop = true);
  void StopMusic(const std::string& channel);
  bool IsMusicPlaying(const std::string& channel) const;

  // Applies the record's volumes to the listener and every channel; called
  // after the options change them.
  void RefreshVolume();

  // ---- channels ----
  engine::AudioSource* GetChannel(const std::string& channel) const;
  engine::AudioSource* GetMusicChannel(const std::string& channel) const;
  bool DoesChannelExist(const std::string& channel) const;
  bool DoesMusicChannelExist(const std::string& channel) const;
  // A new silent, non-looping source on a child "AudioChannel-" + name; none
  // for an empty name. The caller keeps it.
  engine::AudioSource* CreateChannel(const std::string& channel, int priority);

  // ---- shortcuts that do nothing without an audio manager ----
  static void Music(const std::string& channel, const std::string& audio, float volume = 0.4f);
  // Always cuts the sound running on the channel.
  static void SFX(const std::string& channel, const std::string& audio, float volume = 0.8f);
  static void Stop(const std::string& channel);

  // The game controller's music: whether the music channel plays (true
  // without an audio system or a manager, so that no track is drawn every
  // frame), and a track started on it.
  static bool IsGameMusicPlaying();
  static void PlayGameMusic(const std::string& clip_path, float volume);

  FK_REFLECT(TheAudio)
  FK_REFLECT_END

private:
  // The live source of the channel in `channels`, made (and kept) if needed.
  engine::AudioSource*
  ChannelFor(std::map<std::string, engine::Handle<engine::AudioSource>>& channels,
             const std::string& channel);
  float RecordedVolume(const std::string& channel, float fallback) const;

  static inline engine::Handle<TheAudio> instance_;
};

} // namespace Furrowkin
