// Node animation: clips read from a glTF file (keys, LINEAR and STEP
// samplers, the mirror into the engine's frame, broken files refused), and
// the clip player's cross-fades, one-shots and a held death.

#include "engine/core/animator.h"
#include "engine/core/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/model_clips.h"
#include "engine/render/model_loader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ClipSet;
using engine::ModelClips;

template <typename T> void Put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = (unsigned char)bytes[i] << 16;
    if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) v |= (unsigned char)bytes[i + 2];
    out += k[v >> 18];
    out += k[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? k[v & 63] : '=';
  }
  return out;
}

// A root node "Hips" at x = 1 with a child "Arm" one up; the clip "wave"
// slides the hips from x 0 to 2 over a second (LINEAR) and turns the arm a
// quarter about y at the end (STEP). `times` keys the translation.
std::string RigGltf(int translation_keys) {
  std::string buf;
  for (float t : {0.0f, 1.0f}) Put(buf, t);                               // 0: times
  for (float v : {0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f}) Put(buf, v);       // 8: translations
  const float s = 0.70710678f;                                            // 32: rotations
  for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, s, 0.0f, s}) Put(buf, v); // 32 bytes
  std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)";
  json += R"("nodes":[{"name":"Hips","translation":[1,0,0],"children":[1]},)";
  json += R"({"name":"Arm","translation":[0,1,0]}],)";
  json += R"("animations":[{"name":"wave","samplers":[)";
  json += R"({"input":0,"output":1,"interpolation":"LINEAR"},)";
  json += R"({"input":0,"output":2,"interpolation":"STEP"}],"channels":[)";
  json += R"({"sampler":0,"target":{"node":0,"path":"translation"}},)";
  json += R"({"sampler":1,"target":{"node":1,"path":"rotation"}}]}],)";
  json += R"("buffers":[{"byteLength":64,"uri":"data:application/octet-stream;base64,)";
  json += Base64(buf);
  json += R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":8},)";
  json +=
      R"({"buffer":0,"byteOffset":8,"byteLength":24},{"buffer":0,"byteOffset":32,"byteLength":32}],)";
  json += R"("accessors":[{"bufferView":0,"componentType":5126,"count":2,"type":"SCALAR"},)";
  json += R"({"bufferView":1,"componentType":5126,"count":)" + std::to_string(translation_keys);
  json += R"(,"type":"VEC3"},{"bufferView":2,"componentType":5126,"count":2,"type":"VEC4"}]})";
  return json;
}

std::string WriteTemp(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

TEST(ModelClipsTest, ReadsKeysWithTheirInterpolationMirroredIntoTheEngineFrame) {
  if (!engine::ModelLoader::CanLoadGltf()) GTEST_SKIP() << "no glTF in this build";
  std::string error;
  auto set = ModelClips::Read(WriteTemp("fk_rig.gltf", RigGltf(2)), &error);
  ASSERT_TRUE(set) << error;
  ASSERT_EQ(set->nodes.size(), 2u);
  EXPECT_EQ(set->nodes[1].name, "Arm");
  EXPECT_EQ(set->nodes[1].parent, 0);
  EXPECT_FLOAT_EQ(set->nodes[0].rest.translation.x, -1.0f) << "x mirrored";
  const engine::AnimClip& wave = set->clips.at(size_t(set->FindClip("wave")));
  EXPECT_FLOAT_EQ(wave.duration, 1.0f);
  EXPECT_NEAR(wave.Sample(0, 0.25f, set->nodes[0].rest).translation.x, -0.5f, 1e-5f) << "linear";
  EXPECT_NEAR(wave.Sample(0, 5.0f, set->nodes[0].rest).translation.x, -2.0f, 1e-5f) << "clamped";
  // Stepped: still the first key just before the second.
  glm::vec3 forward(0, 0, 1);
  glm::vec3 before = wave.Sample(1, 0.99f, set->nodes[1].rest).rotation * forward;
  glm::vec3 after = wave.Sample(1, 1.0f, set->nodes[1].rest).rotation * forward;
  EXPECT_NEAR(before.z, 1.0f, 1e-5f);
  // A quarter turn about y takes forward to +x in glTF's frame, so to -x here.
  EXPECT_NEAR(after.x, -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(wave.Sample(1, 0.5f, set->nodes[1].rest).translation.y, 1.0f) << "rest kept";
}

TEST(ModelClipsTest, RefusesKeysThatDoNotMatchTheirTimes) {
  if (!engine::ModelLoader::CanLoadGltf()) GTEST_SKIP() << "no glTF in this build";
  std::string error;
  EXPECT_FALSE(ModelClips::Read(WriteTemp("fk_rig_bad.gltf", RigGltf(1)), &error));
  EXPECT_NE(error.find("wave"), std::string::npos) << error;
  EXPECT_FALSE(ModelClips::Read("no/such/rig.gltf", &error));
}

// One node whose height tells which clip plays: idle 0, walk 1, hit 5,
// death -1 (each a constant key pair).
class ClipPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::World::Get().Reset();
    animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
    set.nodes.push_back({"Body", -1, {}});
    for (auto [name, height, length] : {std::tuple{"idle", 0.0f, 2.0f},
                                        {"walk", 1.0f, 1.0f},
                                        {"hit", 5.0f, 0.5f},
                                        {"death", -1.0f, 0.4f}}) {
      engine::AnimClip clip;
      clip.name = name;
      engine::ClipChannel ch;
      ch.node = 0;
      ch.times = {0.0f, length};
      ch.values = {0.0f, height, 0.0f, 0.0f, height, 0.0f};
      clip.channels.push_back(ch);
      set.clips.push_back(clip);
    }
    set.Finish();
    rules.bases = {{"walk", {{"Move"}}}, {"idle", {}}};
    rules.one_shots = {{"Death", "death", true}, {"Hit", "hit", false}};
    rules.fade = 0.2f;
    rules.shot_fade = 0.1f;
  }
  void TearDown() override { engine::World::Get().Reset(); }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds * 100 + 0.5); ++i) engine::World::Get().Frame(0.01f);
  }
  float Height() {
    const auto& blend =
        animator->Clips().Update(*animator, rules, set, engine::Time::TimeSinceStart());
    return blend.Sample(set, 0).translation.y;
  }

  engine::Animator* animator = nullptr;
  ClipSet set;
  engine::ClipRules rules;
};

TEST_F(ClipPlayerTest, CrossFadesBetweenBaseClipsOverTheFade) {
  EXPECT_FLOAT_EQ(Height(), 0.0f) << "the first clip plays at once";
  Run(0.05);
  // A figure's parts share one blend a moment: the change is seen at the
  // next moment the figure is drawn.
  animator->SetBool("Move", true);
  EXPECT_NEAR(Height(), 0.0f, 1e-5f) << "the fade starts";
  for (float expect : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
    Run(0.05);
    EXPECT_NEAR(Height(), expect, 1e-3f);
  }
  Run(0.05);
  animator->SetBool("Move", false);
  Height();
  Run(0.1);
  EXPECT_NEAR(Height(), 0.5f, 1e-3f) << "and back";
}

TEST_F(ClipPlayerTest, ATriggerPlaysItsClipOnceOverTheBaseAndDeathHolds) {
  animator->SetBool("Move", true);
  Height();
  Run(1.0);
  animator->SetTrigger("Hit");
  EXPECT_NEAR(Height(), 1.0f, 1e-3f) << "fading in";
  Run(0.05);
  EXPECT_NEAR(Height(), 3.0f, 1e-3f) << "half in";
  Run(0.2);
  EXPECT_NEAR(Height(), 5.0f, 1e-3f);
  Run(0.3);
  EXPECT_NEAR(Height(), 1.0f, 1e-3f) << "back on the walk";

  animator->SetTrigger("Death");
  animator->SetTrigger("Hit"); // a later hit does not stand a dead figure up
  Run(0.5);
  EXPECT_NEAR(Height(), -1.0f, 1e-3f);
  Run(10.0);
  EXPECT_NEAR(Height(), -1.0f, 1e-3f) << "held";
  animator->Rebind();
  EXPECT_NEAR(Height(), 0.0f, 1e-3f) << "rebound: standing again";
}

} // namespace
