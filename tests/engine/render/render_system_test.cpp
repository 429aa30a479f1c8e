#include "engine/core/animator.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/frame_stats.h"
#include "engine/render/null_device.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "render_fixture.h"

#include <vector>

namespace {

using engine::PrimitiveType;
using engine::RenderSystem;

// A device that draws nothing and remembers the main-pass mesh draws.
class RecordingDevice final : public engine::RenderDevice {
public:
  struct Draw {
    uint64_t mesh;
    size_t instances;
    glm::vec4 color;
    // Where the first instance of the draw stands; the other instances' places are not kept.
    glm::vec3 first_position;
  };
  std::vector<Draw>* draws;
  explicit RecordingDevice(std::vector<Draw>* out) : draws(out) {}
  std::string_view Name() const override { return "recording"; }
  bool HasGpu() const override { return false; }
  void ReleaseMesh(uint64_t) override {}
  void ReleaseTexture(uint64_t) override {}
  void BeginFrame(int, int) override { draws->clear(); }
  void BeginShadowPass(const glm::mat4&, int) override {}
  void DrawShadowCasters(const engine::Mesh&, int, const engine::ShadowCutout*, const glm::mat4*,
                         size_t) override {
    ++shadow_draws;
  }
  int shadow_draws = 0;
  void EndShadowPass() override {}
  void BeginMainPass(const engine::FrameConstants&, glm::ivec4, bool, glm::vec4, bool) override {}
  void DrawSky() override {}
  void DrawMesh(const engine::Mesh& mesh, int, const engine::Texture*,
                const engine::DrawState& state, const glm::mat4* m, size_t count) override {
    draws->push_back({mesh.id(), count, state.color, glm::vec3(m[0][3])});
  }
  void DrawTriangles(const engine::QuadVertex*, size_t, const engine::Texture*,
                     const engine::DrawState&) override {}
  void BeginOverlay(int, int) override {}
  void DrawOverlayTriangles(const engine::QuadVertex*, size_t, const engine::Texture*,
                            glm::ivec4) override {}
  bool ReadPixels(engine::Image&) override { return false; }
  void Present() override {}
  void Flush() override { draws->push_back({0, 0, glm::vec4(0), glm::vec3(0)}); }
};

// Puts a camera above and behind the origin, looking down at it along +Z, and a sun in each test.
// The expected counts depend on both: the sun adds the shadow draws and the camera decides what is
// culled.
class RenderStatsTest : public render_test::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    MakeCamera({0, 20, -30}, {0, 0, 0});
    MakeSun({0.3f, -1.0f, 0.4f});
  }
};

TEST_F(RenderStatsTest, NullDeviceCountsAndInstancingCollapsesSameMeshObjects) {
  auto renderer = RenderSystem::CreateHeadless();
  // Full detail, and shadows far enough for every box: from this far the
  // boxes would otherwise draw their stand-ins, and the farthest throw none.
  engine::RenderSettings::proxy_pixels = 0.0f;
  engine::RenderSettings::shadow_distance = 100.0f;
  auto crop = Colored({0.2f, 0.8f, 0.2f, 1});
  for (int x = 0; x < 40; ++x)
    for (int z = 0; z < 25; ++z)
      MakeShape(PrimitiveType::Box, {x * 0.5f - 10.0f, 0.0f, z * 0.5f - 6.0f}, crop.get(),
                glm::vec3(0.3f));
  renderer->RenderFrame();
  const engine::FrameStats& s = renderer->Stats();
  EXPECT_EQ(s.visible_renderers, 1000u);
  EXPECT_EQ(s.batches, 1u) << "one mesh, one material: one instanced draw";
  EXPECT_EQ(s.shadow_draw_calls, 1u);
  EXPECT_EQ(s.draw_calls, 3u) << "shadow, sky, crops";
  EXPECT_EQ(s.instances, 1000u);
  // 12 triangles a box, drawn twice (shadow map and view), plus the sky.
  EXPECT_EQ(s.triangles, 1000u * 12u * 2u + 1u);
}

TEST_F(RenderStatsTest, BatchesSplitByMaterialAndMeshAndSkipWhatTheCameraCannotSee) {
  std::vector<RecordingDevice::Draw> draws;
  RenderSystem renderer(std::make_unique<RecordingDevice>(&draws), nullptr);
  auto red = Colored({1, 0, 0, 1});
  auto blue = Colored({0, 0, 1, 1});
  // Three groups follow from this: red boxes, blue boxes and blue spheres. Blue is shared by two
  // meshes and the box by two materials, so neither alone is enough to merge draws.
  for (int i = 0; i < 10; ++i) MakeShape(PrimitiveType::Box, {float(i), 0, 0}, red.get());
  for (int i = 0; i < 5; ++i) MakeShape(PrimitiveType::Box, {float(i), 0, 2}, blue.get());
  for (int i = 0; i < 5; ++i) MakeShape(PrimitiveType::Sphere, {float(i), 0, 4}, blue.get());
  // Far behind the camera: culled, and no shadow reaches the view from there.
  auto* hidden = MakeShape(PrimitiveType::Box, {0, 0, -500}, red.get());
  hidden->cast_shadows = false;
  renderer.RenderFrame();
  ASSERT_EQ(draws.size(), 3u);
  // Adding up the instances, 10 + 5 + 5, leaves the order of the three batches open.
  size_t total = 0;
  for (const auto& d : draws) total += d.instances;
  EXPECT_EQ(total, 20u);
  EXPECT_EQ(renderer.Stats().culled_renderers, 1u);
  EXPECT_FALSE(hidden->IsVisible());
  // A disabled renderer and an inactive object draw nothing.
  hidden->SetEnabled(false);
  // This box stands in full view, so its inactive object is the one thing that keeps it out of the
  // count.
  MakeShape(PrimitiveType::Box, {0, 0, 0}, red.get())->gameObject().SetActive(false);
  renderer.RenderFrame();
  EXPECT_EQ(renderer.Stats().visible_renderers, 20u);
}

// A pass goes to the device in a few pieces of at least flush_triangles
// each, between draws; the draws are the same either way.
TEST_F(RenderStatsTest, TheOpaquePassIsHandedOverInAFewPieces) {
  std::vector<RecordingDevice::Draw> draws;
  RenderSystem renderer(std::make_unique<RecordingDevice>(&draws), nullptr);
  engine::RenderSettings::proxy_pixels = 0.0f;
  engine::RenderSettings::lod_pixels = 0.0f;
  engine::RenderSettings::shadows = false; // the shadow pass is cut the same way
  std::vector<std::shared_ptr<engine::Material>> materials;
  // Eight batches of 100 boxes: 1,200 triangles each, 9,600 in all.
  for (int m = 0; m < 8; ++m) {
    materials.push_back(Colored({0.1f * float(m), 0.5f, 0.2f, 1}));
    for (int i = 0; i < 100; ++i)
      MakeShape(PrimitiveType::Box,
                {float(i % 10) * 0.4f - 2.0f, 0.0f, float(m) + float(i / 10) * 0.1f},
                materials.back().get(), glm::vec3(0.05f));
  }
  auto meshes_only = [&] {
    std::vector<uint64_t> ids;
    for (const auto& d : draws)
      if (d.mesh) ids.push_back(d.mesh * 10000 + d.instances);
    return ids;
  };
  struct Case {
    int flush_triangles;
    uint32_t flushes;
  };
  std::vector<uint64_t> whole;
  // 0: whole. 1,000: pieces of more than 9,600 / 4 triangles (three batches),
  // so two hand-overs. 5,000: after the fifth batch only. More than the pass: none.
  for (const Case& c : {Case{0, 0}, Case{1000, 2}, Case{5000, 1}, Case{20000, 0}}) {
    engine::RenderSettings::flush_triangles = c.flush_triangles;
    renderer.RenderFrame();
    EXPECT_EQ(renderer.Stats().flushes, c.flushes) << c.flush_triangles;
    EXPECT_EQ(draws.size() - meshes_only().size(), c.flushes) << c.flush_triangles;
    EXPECT_TRUE(draws.empty() || draws.back().mesh != 0) << "never after the last draw";
    if (whole.empty()) whole = meshes_only();
    EXPECT_EQ(meshes_only(), whole) << c.flush_triangles;
  }
}

TEST_F(RenderStatsTest, TransparentObjectsDrawAfterOpaqueFarthestFirst) {
  std::vector<RecordingDevice::Draw> draws;
  RenderSystem renderer(std::make_unique<RecordingDevice>(&draws), nullptr);
  auto glass = Colored({1, 1, 1, 0.5f});
  glass->ApplyMode(engine::MaterialMode::Fade);
  auto solid = Colored({0.5f, 0.5f, 0.5f, 1});
  // The camera sits at z = -30: larger z is farther.
  MakeShape(PrimitiveType::Box, {0, 0, -5}, glass.get());
  // The glass boxes are created in the order -5, 10, 3, so neither creation order nor its reverse
  // would pass as sorted.
  MakeShape(PrimitiveType::Box, {0, 0, 10}, glass.get());
  MakeShape(PrimitiveType::Box, {0, 0, 0}, solid.get());
  MakeShape(PrimitiveType::Box, {0, 0, 3}, glass.get());
  renderer.RenderFrame();
  // One solid draw and three glass ones. The glass boxes share mesh and material, yet each keeps
  // its own draw so that blending runs from back to front.
  ASSERT_EQ(draws.size(), 4u) << "transparent draws are not merged";
  EXPECT_EQ(draws[0].color.a, 1.0f) << "opaque first";
  EXPECT_EQ(draws[1].first_position.z, 10.0f);
  EXPECT_EQ(draws[2].first_position.z, 3.0f);
  EXPECT_EQ(draws[3].first_position.z, -5.0f);
}

TEST_F(RenderStatsTest, RendererMaterialCopiesAreTheirOwn) {
  auto shared = Colored({1, 1, 1, 1});
  auto* a = MakeShape(PrimitiveType::Box, {0, 0, 0}, shared.get());
  auto* b = MakeShape(PrimitiveType::Box, {1, 0, 0}, shared.get());
  // GetMaterial gives the renderer a private copy on the first call and returns that copy
  // afterwards. SharedMaterial, used for the second box, hands back the material as it was
  // assigned.
  engine::Material* own = a->GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->GetMaterial(), own) << "made once";
  own->SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(shared->color, glm::vec4(1)) << "the shared material is untouched";
  EXPECT_EQ(b->SharedMaterial(), shared.get());
  // A material handed over as shared_ptr outlives the caller's reference.
  {
    auto temp = Colored({0, 1, 0, 1});
    // The fixture keeps temp alive, but not its clone. Once this statement ends, the reference
    // taken by the renderer is what keeps the clone.
    b->SetSharedMaterial(0, temp->Clone());
  }
  EXPECT_EQ(b->SharedMaterial()->color, glm::vec4(0, 1, 0, 1));
  auto renderer = RenderSystem::CreateHeadless();
  renderer->RenderFrame();
  // Both boxes use the same mesh, so the two batches come from the red private copy and the green
  // clone.
  EXPECT_EQ(renderer->Stats().batches, 2u) << "two materials now";
}

TEST_F(RenderStatsTest, EffectsAndWorldTextAreCountedAndHandedOn) {
  auto renderer = RenderSystem::CreateHeadless();
  engine::GameObject* fx = engine::GameObject::Create("Hit");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->ApplyPreset(engine::ParticlePreset::Hit);
  ps->Play();
  EXPECT_EQ(ps->ParticleCount(), 18u) << "the burst";
  // Time is moved on by hand: some sparks must remain after 0.1 s, and none after 2.1 s in total.
  ps->Simulate(0.1f);
  EXPECT_GT(ps->ParticleCount(), 0u);
  ps->Simulate(2.0f);
  EXPECT_EQ(ps->ParticleCount(), 0u) << "every spark dies";
  EXPECT_FALSE(ps->IsAlive());
  // Starts a new burst, since the frame below needs living particles to draw.
  ps->Play();

  struct Backend : engine::WorldTextBackend {
    std::vector<std::string> seen;
    void DrawWorldTexts(const std::vector<engine::WorldTextItem>& items,
                        engine::OverlayPainter&) override {
      // Copies each text into the backend so that it can be compared after the frame is over.
      for (const auto& i : items) seen.emplace_back(i.text);
    }
  } backend;
  renderer->SetWorldTextBackend(&backend);
  engine::GameObject* tag = engine::GameObject::Create("Tag");
  tag->AddComponent<engine::WorldText>()->text = "Turnip";
  engine::GameObject* behind = engine::GameObject::Create("Behind");
  // The camera is at z = -30 and looks toward +Z, so z = -60 is behind it and this text must not
  // reach the backend.
  behind->transform().SetPosition({0, 30, -60});
  behind->AddComponent<engine::WorldText>()->text = "Hidden";

  renderer->RenderFrame();
  // There are no meshes in this scene, so no shadow draw is added to the two.
  EXPECT_EQ(renderer->Stats().draw_calls, 2u) << "sky and one draw for the whole burst";
  EXPECT_EQ(backend.seen, (std::vector<std::string>{"Turnip"}));
  // The backend is declared after the renderer and so is destroyed first; taking it out here
  // leaves the renderer no dangling pointer.
  renderer->SetWorldTextBackend(nullptr);
}

TEST_F(RenderStatsTest, HeadlessScreenshotSaysWhyThereIsNone) {
  auto renderer = RenderSystem::CreateHeadless();
  engine::LogCapture log;
  renderer->RequestScreenshot(::testing::TempDir() + "none.png");
  renderer->RenderFrame();
  EXPECT_TRUE(log.Contains("no screenshot"));
  // Saving directly fails as well, because the headless device has produced no frame to write.
  EXPECT_FALSE(renderer->SaveLastFrame(::testing::TempDir() + "none.png"));
}

} // namespace

namespace {

// Bobs its renderer up by the Animator's "Speed" parameter.
class Bob : public engine::ProceduralMotion {
public:
  glm::mat4 Pose(const engine::Renderer&, const engine::Animator* animator, double) override {
    // The -1 stands for a missing Animator, so the test can tell that case from a parameter that
    // reads zero or more.
    float lift = animator ? animator->GetFloat("Speed") : -1.0f;
    glm::mat4 m(1.0f);
    // The fourth column is the translation, so the pose is a pure lift along Y.
    m[3] = glm::vec4(0.0f, lift, 0.0f, 1.0f);
    return m;
  }
};

TEST_F(RenderStatsTest, ProceduralMotionReadsTheAnimatorParameters) {
  std::vector<RecordingDevice::Draw> draws;
  RenderSystem renderer(std::make_unique<RecordingDevice>(&draws), nullptr);
  auto m = Colored({1, 1, 1, 1});
  auto* r = MakeShape(PrimitiveType::Box, {0, 0, 0}, m.get());
  r->SetMotion(std::make_shared<Bob>());
  renderer.RenderFrame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].first_position.y, -1.0f) << "no Animator yet";

  engine::GameObject* parent = engine::GameObject::Create("Figure");
  parent->AddComponent<engine::Animator>()->SetFloat("Speed", 0.25f);
  // The body has no Animator of its own, so a lift of 0.25 shows that the lookup went up to the
  // parent.
  engine::GameObject* child = engine::GameObject::Create("Body", &parent->transform());
  child->AddComponent<engine::MeshFilter>()->SetMesh(
      engine::Primitives::Shared(PrimitiveType::Box));
  auto* body = child->AddComponent<engine::MeshRenderer>();
  body->SetSharedMaterial(m.get());
  body->SetMotion(std::make_shared<Bob>());
  // Turns off the first box so that the single recorded draw has to be the body's.
  r->SetEnabled(false);
  renderer.RenderFrame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].first_position.y, 0.25f) << "the parent's Animator";
}

TEST_F(RenderStatsTest, ComponentsAreKnownByNameToContent) {
  for (const char* name : {"MeshFilter", "MeshRenderer", "SpriteRenderer", "Camera", "Light",
                           "ParticleSystem", "WorldText"}) {
    const engine::TypeInfo* type = engine::TypeRegistry::FindComponent(name);
    // ASSERT leaves the test on a missing type, which is also why the MeshRenderer entry can be
    // used below without another check.
    ASSERT_NE(type, nullptr) << name;
  }
  const engine::TypeInfo* renderer = engine::TypeRegistry::FindComponent("MeshRenderer");
  EXPECT_NE(renderer->FindField("materials"), nullptr);
  EXPECT_NE(renderer->FindField("cast_shadows"), nullptr);
  EXPECT_NE(engine::TypeRegistry::FindAsset("Material"), nullptr);
}

} // namespace

namespace {

TEST_F(RenderStatsTest, SpritesFaceTheCameraAndNeedAPicture) {
  auto renderer = RenderSystem::CreateHeadless();
  engine::GameObject* go = engine::GameObject::Create("Icon");
  go->transform().SetPosition({1, 2, 3});
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->face_camera = true;
  renderer->RenderFrame();
  EXPECT_EQ(renderer->Stats().visible_renderers, 0u) << "no picture, nothing drawn";

  engine::Image image{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
  sprite->SetTexture(std::make_shared<engine::Texture>(image));
  renderer->RenderFrame();
  EXPECT_EQ(renderer->Stats().visible_renderers, 1u);
  const engine::Camera& cam = *engine::Camera::Main();
  // The columns hold the sprite's axes and place: m[0] is the width axis, m[1] the height axis,
  // m[2] the Z axis and m[3] the position. The lengths of the first two are the drawn size, here 2
  // by 1.
  glm::mat4 m = sprite->RenderMatrix(cam);
  // The quad's front (-Z) looks back at the camera; width follows the 2:1 picture.
  glm::vec3 front = -glm::normalize(glm::vec3(m[2]));
  // The sprite lies square to the view direction and does not turn toward the camera's position.
  // From (1, 2, 3) the direction to the camera at (0, 20, -30) would give a dot product of about
  // 0.996, which fails this limit.
  EXPECT_GT(glm::dot(front, -cam.transform().Forward()), 0.9999f);
  EXPECT_NEAR(glm::length(glm::vec3(m[0])), 2.0f, 1e-4f);
  EXPECT_NEAR(glm::length(glm::vec3(m[1])), 1.0f, 1e-4f);
  EXPECT_EQ(glm::vec3(m[3]), glm::vec3(1, 2, 3));
}

} // namespace

namespace {

TEST_F(RenderStatsTest, DestroyedAndDeactivatedObjectsLeaveTheDrawLists) {
  auto renderer = RenderSystem::CreateHeadless();
  auto m = Colored({1, 1, 1, 1});
  auto* a = MakeShape(PrimitiveType::Box, {0, 0, 0}, m.get());
  MakeShape(PrimitiveType::Box, {1, 0, 0}, m.get());
  engine::GameObject* fx = engine::GameObject::Create("Fx");
  fx->AddComponent<engine::ParticleSystem>()->ApplyPreset(engine::ParticlePreset::Gather);
  renderer->RenderFrame();
  // The two boxes; the particle system is not part of this count.
  EXPECT_EQ(renderer->Stats().visible_renderers, 2u);
  engine::GameObject::Destroy(&a->gameObject());
  engine::GameObject::Destroy(fx);
  // Completes the pending destroys before the next frame, so that the count and the particle list
  // below no longer include these objects.
  engine::World::Get().FlushDestroyed();
  renderer->RenderFrame();
  EXPECT_EQ(renderer->Stats().visible_renderers, 1u);
  EXPECT_TRUE(engine::ParticleSystem::Active().empty());
  engine::Camera::Main()->gameObject().SetActive(false);
  renderer->RenderFrame();
  // Without an active camera even the sky and the shadow pass are left out, although one box is
  // still in the world.
  EXPECT_EQ(renderer->Stats().draw_calls, 0u) << "no camera, nothing drawn";
}

} // namespace

namespace {

TEST_F(RenderStatsTest, CopiesOfAnObjectShareItsRunTimeMeshAndMaterialsSafely) {
  auto renderer = RenderSystem::CreateHeadless();
  engine::GameObject* original = engine::GameObject::Create("Patch");
  auto grass = engine::Primitives::MakePlane(2.0f, 4); // built by code, not a named shape
  original->AddComponent<engine::MeshFilter>()->SetMesh(grass);
  auto* r = original->AddComponent<engine::MeshRenderer>();
  {
    // Made directly and not through Colored, so the fixture holds no reference and the renderers
    // alone own it once this block ends.
    auto tint = std::make_shared<engine::Material>();
    tint->color = {0.2f, 0.9f, 0.2f, 1};
    r->SetSharedMaterial(0, tint);
  }
  engine::GameObject* copy =
      engine::GameObject::Instantiate(*original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  auto* copy_filter = copy->GetComponent<engine::MeshFilter>();
  ASSERT_NE(copy_filter, nullptr);
  EXPECT_EQ(copy_filter->GetMesh(), grass) << "found by its run-time key";
  // Removing the original drops its reference to the material, so the colour check below can pass
  // only if the copy holds one too.
  engine::GameObject::Destroy(original);
  engine::World::Get().FlushDestroyed();
  renderer->RenderFrame();
  EXPECT_EQ(renderer->Stats().visible_renderers, 1u);
  auto* copy_renderer = copy->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(copy_renderer->SharedMaterial(), nullptr);
  EXPECT_EQ(copy_renderer->SharedMaterial()->color, glm::vec4(0.2f, 0.9f, 0.2f, 1))
      << "the copy keeps the material alive after the original is gone";
}

} // namespace
