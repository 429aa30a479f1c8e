#include "sky_scene_fixture.h"

#include "engine/content/asset_database.h"
#include "game/core/asset_data.h"

#include <utility>

#include "engine/audio/audio_source.h"

#include <string>

namespace fk_test {
namespace {

using namespace Furrowkin;
using engine::AudioSource;
using engine::GameObject;

constexpr const char* kBeep = "sounds/beep.wav";    // half a second
constexpr const char* kChime = "sounds/chime.wav";  // half a second
constexpr const char* kSongA = "sounds/song_a.wav"; // one second
constexpr const char* kSongB = "sounds/song_b.wav";

class TheAudioTest : public SkySceneTest {
protected:
  void SetUp() override {
    SkySceneTest::SetUp();
    // No music from the controller unless a test wants it: the scene's
    // playlist is put aside.
    assets_ = engine::AssetDatabase::Get<AssetData>("settings/asset_data");
    ASSERT_NE(assets_, nullptr);
    playlist_ = std::exchange(assets_->music_playlist, {});
    StartScene("field");
  }
  void TearDown() override {
    if (assets_) assets_->music_playlist = playlist_;
    SkySceneTest::TearDown();
  }
  void RestorePlaylist() { assets_->music_playlist = playlist_; }
  AssetData* assets_ = nullptr;
  std::vector<std::string> playlist_;

  // The volume at which the device plays `path` (-1 when it plays nowhere).
  float VoiceVolumeOf(const std::string& path) const {
    for (int voice = 0; voice < device_->VoiceCount(); ++voice)
      if (device_->VoicePath(voice) == path) return device_->VoiceVolume(voice);
    return -1.0f;
  }
};

TEST_F(TheAudioTest, EveryChannelOfTheGamePlaysOnItsOwnSource) {
  const char* channels[] = {"UI",    "shop",   "craft",    "character", "furnace",   "item",
                            "plant", "player", "destruct", "learn",     "animation", "projectile"};
  // All twelve channels get the same clip, so a running clip on one channel must not block it on
  // another.
  for (const char* channel : channels) Audio().PlaySFX(channel, kBeep, 0.8f, false);
  for (const char* channel : channels) {
    SCOPED_TRACE(channel);
    ASSERT_TRUE(Audio().DoesChannelExist(channel));
    AudioSource* source = Audio().GetChannel(channel);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->gameObject().name(), std::string("AudioChannel-") + channel);
    EXPECT_EQ(source->transform().Parent(), &Audio().transform());
    EXPECT_EQ(source->priority, TheAudio::kChannelPriority);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(Audio().DoesMusicChannelExist(channel));
  }

  Audio().PlayMusic("music", kSongA, 0.4f, true);
  EXPECT_TRUE(Audio().IsMusicPlaying("music"));
  EXPECT_FALSE(Audio().DoesChannelExist("music")) << "music channels are kept apart";

  // Nothing for an empty channel, no sound or a missing file.
  engine::LogCapture quiet;
  Audio().PlaySFX("", kBeep);
  Audio().PlaySFX("silence", "");
  Audio().PlaySFX("missing", "sounds/none.wav");
  Audio().PlayMusic("", kSongA);
  EXPECT_FALSE(Audio().DoesChannelExist(""));
  EXPECT_FALSE(Audio().DoesChannelExist("silence"));
  EXPECT_FALSE(Audio().DoesChannelExist("missing"));
  EXPECT_EQ(Audio().CreateChannel("", 128), nullptr);
}

TEST_F(TheAudioTest, ASoundWithoutPriorityDoesNotCutTheRunningOne) {
  Audio().PlaySFX("plant", kBeep, 0.8f, false);
  // The beep lasts half a second, so at 0.2 s it is still running when the chime is asked for.
  Seconds(0.2f);
  Audio().PlaySFX("plant", kChime, 0.8f, false);
  AudioSource* plant = Audio().GetChannel("plant");
  EXPECT_EQ(plant->clip, kBeep) << "the running sound is kept";
  EXPECT_TRUE(plant->IsPlaying());

  Audio().PlaySFX("player", kChime, 0.8f, false); // another channel is free
  EXPECT_TRUE(Audio().GetChannel("player")->IsPlaying());

  Audio().PlaySFX("plant", kChime, 0.8f, true);
  EXPECT_EQ(plant->clip, kChime) << "priority cuts it";
  // Measured from the beep's start this is 0.6 s, past half a second. The chime can only still
  // play if the cut also reset the position.
  Seconds(0.4f);
  EXPECT_TRUE(plant->IsPlaying()) << "the new sound started from its beginning";

  Seconds(0.3f); // the chime ended: a sound without priority plays again
  Audio().PlaySFX("plant", kBeep, 0.8f, false);
  EXPECT_EQ(plant->clip, kBeep);
  EXPECT_TRUE(plant->IsPlaying());

  // The beep started just above and has not ended, so the chime gets through only by cutting it.
  TheAudio::SFX("plant", kChime); // the shortcut always cuts
  EXPECT_EQ(plant->clip, kChime);
}

TEST_F(TheAudioTest, TheTrackAlreadyPlayingIsNotRestarted) {
  Audio().PlayMusic("music", kSongA, 0.4f, false);
  Seconds(0.6f);
  Audio().PlayMusic("music", kSongA, 0.4f, false);
  // 0.6 + 0.5 = 1.1 s after the first start. Had the second call restarted the one-second track,
  // it would still have half a second to go.
  Seconds(0.5f);
  EXPECT_FALSE(Audio().IsMusicPlaying("music")) << "it ended a second after the first start";

  // The same track is accepted again here because it has ended; only a running one is left alone.
  Audio().PlayMusic("music", kSongA, 0.4f, false);
  Seconds(0.3f);
  Audio().PlayMusic("music", kSongB, 0.4f, false);
  EXPECT_EQ(Audio().GetMusicChannel("music")->clip, kSongB) << "another track switches";
  // Song A would have ended at 0.3 + 0.9 = 1.2 s, so music at this point is song B counted from
  // its own start.
  Seconds(0.9f);
  EXPECT_TRUE(Audio().IsMusicPlaying("music"));

  TheAudio::Stop("music");
  EXPECT_FALSE(Audio().IsMusicPlaying("music"));
  TheAudio::Music("music", kSongA);
  EXPECT_TRUE(Audio().GetMusicChannel("music")->loop) << "the shortcut loops";
}

TEST_F(TheAudioTest, VolumesComeFromTheRecord) {
  Record().sfx_volume = 0.5f;
  Record().music_volume = 0.5f;
  // The source gets the requested volume times the record's level: 0.8 x 0.5 = 0.4 for the sound,
  // 0.4 x 0.5 = 0.2 for the music.
  Audio().PlaySFX("item", kBeep, 0.8f, false);
  Audio().PlayMusic("music", kSongA, 0.4f, true);
  EXPECT_FLOAT_EQ(Audio().GetChannel("item")->volume, 0.4f);
  EXPECT_FLOAT_EQ(Audio().GetMusicChannel("music")->volume, 0.2f);

  Record().sfx_volume = 1.0f;
  Record().music_volume = 0.25f;
  Record().master_volume = 0.5f;
  Audio().RefreshVolume();
  // The source stood at 0.4, so 0.8 x 1.0 can only come from the volume of the request, kept per
  // channel. Scaling the source's current volume would drift with each refresh.
  EXPECT_FLOAT_EQ(Audio().GetChannel("item")->volume, 0.8f);
  EXPECT_FLOAT_EQ(Audio().GetMusicChannel("music")->volume, 0.1f);
  // The master volume sits on the listener and stays out of the sources' own volumes, otherwise it
  // would count twice at the device: 0.8 x 0.5 = 0.4.
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.5f);
  EXPECT_FLOAT_EQ(VoiceVolumeOf(kBeep), 0.4f)
      << "the device hears the channel's volume times the master volume";

  Record().sfx_volume = 0.5f; // the edge case: last played at 0.8, now at 0.4
  Audio().RefreshVolume();
  EXPECT_FLOAT_EQ(Audio().GetChannel("item")->volume, 0.4f);

  // The next scene's manager starts at the record's master volume.
  Record().master_volume = 0.3f;
  // Starting the scene again brings a new manager, so Audio() below no longer means the one that
  // played the beep.
  StartScene("field");
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.3f);
  EXPECT_TRUE(Audio().channels_volume.empty()) << "channel volumes belong to the scene";
}

TEST_F(TheAudioTest, TheControllerKeepsAPlaylistTrackOnTheMusicChannel) {
  RestorePlaylist();
  Record().music_volume = 0.5f;
  Frame();
  AudioSource* music = Audio().GetMusicChannel("music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->clip == kSongA || music->clip == kSongB) << music->clip;
  EXPECT_FLOAT_EQ(music->volume, 0.2f) << "0.4 times the music volume";
  EXPECT_FALSE(music->loop);

  int tracks_started = 0;
  bool was_playing = true;
  for (int i = 0; i < 60 * 4; ++i) { // four seconds of one-second tracks
    Frame();
    if (music->IsPlaying() && !was_playing) ++tracks_started;
    was_playing = music->IsPlaying();
  }
  EXPECT_GE(tracks_started, 3);
  EXPECT_TRUE(music->IsPlaying()) << "a new track follows when one ends";

  Game().Pause();
  TheAudio::Stop("music");
  Frames(3);
  EXPECT_FALSE(music->IsPlaying()) << "paused: the controller starts no music";
}

} // namespace
} // namespace fk_test
