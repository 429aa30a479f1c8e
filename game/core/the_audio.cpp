#include "game/core/the_audio.h"

#include "game/core/game_options.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "game/core/player_data.h"

#include <memory>

namespace Furrowkin {

FK_COMPONENT(TheAudio)

namespace {

// Both hooks must use this one channel, or the controller would ask about a different track from
// the one it started.
constexpr const char* kMusicChannel = "music";

// The record's volumes; full volume when no record is current.
struct Volumes {
  float master = 1.0f;
  float music = 1.0f;
  float sfx = 1.0f;
};
Volumes RecordVolumes() {
  const PlayerData* record = PlayerData::Get();
  if (!record) return {};
  // The values are matched by position, so they must follow the field order of Volumes.
  return {record->master_volume, record->music_volume, record->sfx_volume};
}

engine::AudioSource*
Find(const std::map<std::string, engine::Handle<engine::AudioSource>>& channels,
     const std::string& channel) {
  // Uses find and not operator[], so asking for an unknown channel does not add an empty entry to
  // the map.
  auto it = channels.find(channel);
  return it == channels.end() ? nullptr : it->second.Get();
}

} // namespace

bool TheAudio::IsGameMusicPlaying() {
  // Without an audio system or a manager no track could start: answering
  // "playing" keeps the controller from drawing a new one every frame.
  TheAudio* audio = TheAudio::Get();
  if (!engine::AudioSystem::Get() || !audio) return true;
  return audio->IsMusicPlaying(kMusicChannel);
}

void TheAudio::PlayGameMusic(const std::string& clip_path, float volume) {
  if (TheAudio* audio = TheAudio::Get()) audio->PlayMusic(kMusicChannel, clip_path, volume, false);
}

// ---- lifecycle ----

void TheAudio::Awake() {
  instance_ = engine::Handle<TheAudio>(this);
}

void TheAudio::Start() {
  // The player's volume options win over the ones a save was made with.
  if (PlayerData* record = PlayerData::Get()) GameOptions::ApplyVolumes(*record);
  engine::AudioListener::SetVolume(RecordVolumes().master);
}

void TheAudio::OnDestroy() {
  // If another manager has already taken the handle in its Awake, destroying this one must not
  // clear it.
  if (instance_.Get() == this) instance_.Reset();
}

TheAudio* TheAudio::Get() {
  return instance_.Get();
}

// ---- playing ----

void TheAudio::PlaySFX(const std::string& channel, const std::string& sound, float vol,
                       bool priority) {
  if (channel.empty() || sound.empty()) return;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(sound);
  if (!clip) return; // a missing file is reported once by the loader
  // Stored without the effect volume, because RefreshVolume multiplies by it again; a scaled value
  // would be reduced twice.
  channels_volume[channel] = vol;
  engine::AudioSource* source = ChannelFor(channels_sfx, channel);
  if (!source) return;
  if (!priority && source->IsPlaying()) return; // the running sound is not cut
  source->SetClip(std::move(clip));
  // A sound asked for at 0.8 with an effect volume of 0.5 plays at 0.4.
  source->SetVolume(vol * RecordVolumes().sfx);
  source->Play();
}

void TheAudio::PlayMusic(const std::string& channel, const std::string& music, float vol,
                         bool loop) {
  if (channel.empty() || music.empty()) return;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(music);
  if (!clip) return;
  channels_volume[channel] = vol;
  engine::AudioSource* source = ChannelFor(channels_music, channel);
  if (!source) return;
  // Compares clip pointers, so it is the same track only if the loader returned the same object. A
  // track that has ended or was stopped starts again.
  if (source->IsPlaying() && source->Clip() == clip) return;
  source->SetClip(std::move(clip));
  source->SetVolume(vol * RecordVolumes().music);
  source->loop = loop;
  source->Play();
}

void TheAudio::StopMusic(const std::string& channel) {
  // Looks the channel up without creating it, so stopping an unknown channel does nothing.
  if (engine::AudioSource* source = GetMusicChannel(channel)) source->Stop();
}

bool TheAudio::IsMusicPlaying(const std::string& channel) const {
  const engine::AudioSource* source = GetMusicChannel(channel);
  return source && source->IsPlaying();
}

float TheAudio::RecordedVolume(const std::string& channel, float fallback) const {
  // The play operations note a volume before they make a channel, so the fallback serves sources
  // that other code puts into the public maps.
  auto it = channels_volume.find(channel);
  return it == channels_volume.end() ? fallback : it->second;
}

void TheAudio::RefreshVolume() {
  const Volumes volumes = RecordVolumes();
  engine::AudioListener::SetVolume(volumes.master);
  // Levels are computed from the volume asked for, not from the source's current one, so repeated
  // calls do not compound. Channels whose source is gone are skipped.
  for (const auto& [name, handle] : channels_sfx)
    if (engine::AudioSource* source = handle.Get())
      source->SetVolume(RecordedVolume(name, kDefaultSfxVolume) * volumes.sfx);
  for (const auto& [name, handle] : channels_music)
    if (engine::AudioSource* source = handle.Get())
      source->SetVolume(RecordedVolume(name, kDefaultMusicVolume) * volumes.music);
}

// ---- channels ----

engine::AudioSource* TheAudio::GetChannel(const std::string& channel) const {
  return Find(channels_sfx, channel);
}

engine::AudioSource* TheAudio::GetMusicChannel(const std::string& channel) const {
  return Find(channels_music, channel);
}

bool TheAudio::DoesChannelExist(const std::string& channel) const {
  // Tests for the map entry, not a live source: after the channel's object is destroyed this stays
  // true while GetChannel returns null.
  return channels_sfx.count(channel) > 0;
}

bool TheAudio::DoesMusicChannelExist(const std::string& channel) const {
  return channels_music.count(channel) > 0;
}

// The new source is not entered in either map, so the play operations do not find it; ChannelFor
// stores the ones it asks for.
engine::AudioSource* TheAudio::CreateChannel(const std::string& channel, int priority) {
  if (channel.empty()) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("AudioChannel-" + channel, &transform());
  engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
  source->play_on_awake = false;
  source->loop = false;
  source->SetPriority(priority);
  return source;
}

// A channel whose object was destroyed behind the manager's back is made anew.
engine::AudioSource*
TheAudio::ChannelFor(std::map<std::string, engine::Handle<engine::AudioSource>>& channels,
                     const std::string& channel) {
  // Adds an empty handle on first use. The reference stays valid while the source is created,
  // since std::map does not move its elements.
  engine::Handle<engine::AudioSource>& handle = channels[channel];
  if (engine::AudioSource* source = handle.Get()) return source;
  engine::AudioSource* source = CreateChannel(channel, kChannelPriority);
  handle = engine::Handle<engine::AudioSource>(source);
  return source;
}

// ---- shortcuts ----

void TheAudio::Music(const std::string& channel, const std::string& audio, float volume) {
  // Music started here loops, unlike a track started through the game hook.
  if (TheAudio* manager = Get()) manager->PlayMusic(channel, audio, volume, true);
}

void TheAudio::SFX(const std::string& channel, const std::string& audio, float volume) {
  if (TheAudio* manager = Get()) manager->PlaySFX(channel, audio, volume, true);
}

void TheAudio::Stop(const std::string& channel) {
  if (TheAudio* manager = Get()) manager->StopMusic(channel);
}

} // namespace Furrowkin
