/*
 * Checks audio sources from the outside: what they report as playing, how many sounds the system
 * counts, and the path and volume held by the null device's voices. Most tests build a source with
 * the fixture's helpers, call Play and then advance frames to move playback on. Sources compete
 * for the fixture's four voices, so the tests on stealing and on freed voices depend on exactly
 * how many sounds are playing.
 */
#include "audio_fixture.h"

#include "engine/core/log.h"

#include <cmath>

namespace {

using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public testing_audio::AudioTest {};

TEST_F(AudioSourceTest, AShortClipEndsAndALoopDoesNot) {
  AudioSource* once = Source("once", Clip("blip", 0.2));
  AudioSource* looped = Source("looped", Clip("hum", 0.2));
  looped->loop = true;
  once->Play();
  looped->Play();
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_TRUE(looped->IsPlaying());
  Frames(3); // 0.1 s
  EXPECT_TRUE(once->IsPlaying());
  Frames(6); // 0.3 s
  EXPECT_FALSE(once->IsPlaying()) << "the clip's 0.2 s are over";
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_EQ(engine::AudioSystem::Get()->PlayingCount(), 1);

  looped->Stop();
  EXPECT_FALSE(looped->IsPlaying());
  EXPECT_EQ(engine::AudioSystem::Get()->PlayingCount(), 0);

  // Play again restarts from the beginning.
  once->Play();
  Frames(3);
  // At 0.1 s into a 0.2 s clip. Without a restart it would be over before the four frames below
  // have passed.
  once->Play();
  Frames(4); // 0.13 s after the restart, 0.23 s after the first Play
  EXPECT_TRUE(once->IsPlaying());
}

TEST_F(AudioSourceTest, VolumesClampAndMultiplyByTheListener) {
  AudioSource* source = Source("s", Clip("tone", 1.0));
  // NaN needs its own row because each ordered comparison with it is false, so a clamp made of
  // plain comparisons can let it through. It has to end up as 0.
  struct Case {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    source->SetVolume(c.asked);
    EXPECT_FLOAT_EQ(source->volume, c.kept) << c.asked;
  }
  source->SetVolume(0.8f);
  source->Play();
  // Only one source plays, so the first voice with a path is the one it got. The search has no
  // upper limit and relies on Play having taken a voice.
  int voice = 0;
  while (device_->VoicePath(voice).empty()) ++voice;
  EXPECT_FLOAT_EQ(device_->VoiceVolume(voice), 0.8f);

  AudioListener::SetVolume(0.5f); // applies at once to what plays
  EXPECT_FLOAT_EQ(device_->VoiceVolume(voice), 0.4f);
  // A voice gets source volume times listener volume: 0.2 * 0.5 = 0.1. When the listener is then
  // asked for 7 it clamps to 1, and the same voice goes up to 0.2.
  source->SetVolume(0.2f);
  EXPECT_FLOAT_EQ(device_->VoiceVolume(voice), 0.1f);
  AudioListener::SetVolume(7.0f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
  EXPECT_FLOAT_EQ(device_->VoiceVolume(voice), 0.2f);

  source->SetPriority(-5);
  EXPECT_EQ(source->priority, 0);
  source->SetPriority(999);
  EXPECT_EQ(source->priority, AudioSource::kLowestPriority);
}

TEST_F(AudioSourceTest, BusyVoicesGoToTheMoreImportantSound) {
  auto clip = Clip("long", 5.0);
  std::vector<AudioSource*> background;
  for (int i = 0; i < kVoices; ++i) {
    background.push_back(Source("bg" + std::to_string(i), clip));
    // A larger number means less important; the four sources get 200, 199, 198 and 197 and fill
    // every voice.
    background.back()->SetPriority(200 - i); // bg0 is the least important
    background.back()->Play();
  }
  AudioSource* same = Source("same", clip);
  // A tie with bg0, so this shows that stealing needs a strictly more important sound.
  same->SetPriority(200);
  same->Play();
  EXPECT_FALSE(same->IsPlaying()) << "an equally unimportant sound takes no voice";

  AudioSource* alarm = Source("alarm", clip);
  alarm->SetPriority(0);
  alarm->Play();
  EXPECT_TRUE(alarm->IsPlaying());
  EXPECT_FALSE(background[0]->IsPlaying()) << "the least important sound gave up its voice";
  for (int i = 1; i < kVoices; ++i) EXPECT_TRUE(background[i]->IsPlaying());

  // A voice freed by a finished sound is reused without stealing.
  background[1]->Stop();
  // The same source that was refused above now gets the freed voice. The alarm, bg2, bg3 and this
  // one make four.
  same->Play();
  EXPECT_TRUE(same->IsPlaying());
  EXPECT_EQ(engine::AudioSystem::Get()->PlayingCount(), kVoices);
}

TEST_F(AudioSourceTest, DisablingDestroyingOrChangingTheClipStops) {
  auto clip = Clip("long", 5.0);
  AudioSource* a = Source("a", clip);
  AudioSource* b = Source("b", clip);
  AudioSource* c = Source("c", clip);
  for (AudioSource* s : {a, b, c}) s->Play();

  a->gameObject().SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
  a->Play();
  EXPECT_FALSE(a->IsPlaying()) << "an inactive source stays quiet";

  GameObject::Destroy(&b->gameObject());
  // The check after this frame goes through the system's count, since b must not be read once it
  // is destroyed. With a already stopped, only c is left.
  Frames(1);
  EXPECT_EQ(engine::AudioSystem::Get()->PlayingCount(), 1)
      << "the destroyed source freed its voice";

  c->SetClip(Clip("other", 1.0));
  EXPECT_FALSE(c->IsPlaying());
  c->Play();
  EXPECT_TRUE(c->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  // Made without the Source helper, which would turn play_on_awake off.
  auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
  EXPECT_FALSE(source->IsPlaying()) << "no clip yet";
  source->SetClip(Clip("tune", 1.0));
  // Switching off and on enables the source a second time, now with a clip to start.
  source->gameObject().SetActive(false);
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AMissingOrBrokenFileIsLoggedOnceAndPlaysNothing) {
  engine::LogCapture log;
  EXPECT_EQ(engine::AudioClip::Load("sounds/no_such_sound.wav"), nullptr);
  // The failure is remembered for the path, so the second Load returns null without another log
  // line.
  EXPECT_EQ(engine::AudioClip::Load("sounds/no_such_sound.wav"), nullptr);
  EXPECT_EQ(log.Count("no_such_sound.wav"), 1u);

  std::ofstream(folder_ / "text.wav") << "not a sound";
  EXPECT_EQ(engine::AudioClip::Load((folder_ / "text.wav").string()), nullptr);
  EXPECT_TRUE(log.Contains("not a WAV or OGG file"));

  AudioSource* source = Source("s", nullptr);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ContentFieldsPlayAsLoaded) {
  // As a template or scene file would set them, before the first frame.
  auto* source = GameObject::Create("furnace")->AddComponent<AudioSource>();
  // Inactive while the fields are filled in, so that the source is next enabled with all of them
  // set.
  source->gameObject().SetActive(false);
  // Only the path is assigned, without SetClip, so enabling has to load the clip from it.
  source->clip = "sounds/furnace.wav";
  // Writing the field goes round the clamp in SetVolume; the voice must still get 1.0.
  source->volume = 3.0f; // out of range in the file
  source->loop = true;
  source->gameObject().SetActive(true); // plays on awake
  ASSERT_TRUE(source->IsPlaying());
  int voice = 0;
  while (device_->VoicePath(voice).empty()) ++voice;
  EXPECT_EQ(device_->VoicePath(voice), "sounds/furnace.wav");
  EXPECT_FLOAT_EQ(device_->VoiceVolume(voice), 1.0f);
  Frames(90); // 3 s: longer than the 2 s clip
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsAreSharedByPath) {
  auto first = engine::AudioClip::Load("sounds/hoe.wav");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::AudioClip::Load("sounds/hoe.wav"), first);
  EXPECT_EQ(first->name(), "hoe");
  EXPECT_GT(first->length(), 0.1f);
}

TEST_F(AudioSourceTest, NoAudioSystemMeansSilenceNotACrash) {
  AudioSource* source = Source("s", Clip("tone", 1.0));
  // TearDown calls Shutdown again, so a second call must do no harm.
  engine::AudioSystem::Shutdown();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  AudioListener::SetVolume(0.3f);
  Frames(2);
}

} // namespace
