// Level of detail: the coarse copies and stand-ins the renderer swaps in
// for meshes small on screen, and the swap itself as the camera moves away.

#include "engine/core/paths.h"
#include "engine/render/mesh.h"
#include "engine/render/model_loader.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "render_fixture.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using engine::Mesh;
using engine::Primitives;
using engine::PrimitiveType;

// The stand-in and the coarse copy keep the shape's place and submeshes,
// and cost far less than the mesh.
void ExpectCheaperStandIn(const Mesh& mesh, const Mesh& stand_in, float max_share) {
  EXPECT_EQ(stand_in.SubMeshCount(), mesh.SubMeshCount()) << mesh.name;
  EXPECT_GT(stand_in.TriangleCount(), 0u) << mesh.name;
  EXPECT_LE(float(stand_in.TriangleCount()), max_share * float(mesh.TriangleCount())) << mesh.name;
  const engine::Bounds& a = mesh.bounds();
  const engine::Bounds& b = stand_in.bounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LE(b.Min()[axis], a.Max()[axis]) << mesh.name;
    EXPECT_GE(b.Max()[axis], a.Min()[axis]) << mesh.name;
    EXPECT_LE(b.extents[axis], a.extents[axis] * 1.01f + 1e-4f) << mesh.name;
  }
}

TEST(LevelOfDetailTest, RoundShapesAndModelsCarryCheaperVersions) {
  for (PrimitiveType type :
       {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
    std::shared_ptr<Mesh> mesh = Primitives::Shared(type);
    ASSERT_TRUE(mesh->lod) << mesh->name;
    ExpectCheaperStandIn(*mesh, *mesh->lod, 0.5f);
    ASSERT_TRUE(mesh->lod->lod) << mesh->name;
    ExpectCheaperStandIn(*mesh->lod, *mesh->lod->lod, 0.7f);
    ExpectCheaperStandIn(*mesh, mesh->Proxy(), 0.1f);
  }
  // The farm's bush, as loaded: a coarse copy made from its own vertices.
  engine::SetContentFolder(FURROWKIN_CONTENT_DIR);
  std::shared_ptr<Mesh> bush = engine::ModelLoader::LoadMesh("meshes/bush.gltf");
  ASSERT_TRUE(bush);
  ASSERT_TRUE(bush->lod) << "a bush of " << bush->TriangleCount() << " triangles";
  ExpectCheaperStandIn(*bush, *bush->lod, 0.6f);
  ASSERT_TRUE(bush->lod->lod);
  ExpectCheaperStandIn(*bush->lod, *bush->lod->lod, 0.6f);
  std::printf("bush: %zu triangles, coarse %zu, coarser %zu, stand-in %zu\n", bush->TriangleCount(),
              bush->lod->TriangleCount(), bush->lod->lod->TriangleCount(),
              bush->Proxy().TriangleCount());
}

TEST(LevelOfDetailTest, ACoarseCopyOfAFewTrianglesIsNotMade) {
  EXPECT_FALSE(Primitives::MakeBox()->MakeCoarse(3)) << "12 triangles: nothing to gain";
  Mesh empty;
  EXPECT_FALSE(empty.MakeCoarse(3));
}

class LevelOfDetailSceneTest : public render_test::SceneTest {};

TEST_F(LevelOfDetailSceneTest, FartherObjectsDrawCheaperUntilTheyAreLeftOut) {
  auto renderer = engine::RenderSystem::CreateHeadless();
  MakeCamera({0, 1, -5}, {0, 1, 0});
  auto material = Colored({0.8f, 0.4f, 0.1f, 1});
  engine::MeshRenderer* ball = MakeShape(PrimitiveType::Sphere, {0, 1, 0}, material.get());
  engine::RenderSettings::detail_cull_pixels = 2.0f;
  const size_t full = Primitives::Shared(PrimitiveType::Sphere)->TriangleCount();
  const size_t coarse = Primitives::Shared(PrimitiveType::Sphere)->lod->TriangleCount();
  const size_t coarser = Primitives::Shared(PrimitiveType::Sphere)->lod->lod->TriangleCount();
  struct Case {
    float distance;
    uint64_t triangles; // sky included
  };
  // 240 pixels high, 60 degrees: a 0.87 m radius is 180 / d pixels across at
  // d metres. The first coarse level is drawn below 24 pixels, the next below 12.
  for (const Case& c : {Case{4.0f, full + 1}, Case{10.0f, coarse + 1}, Case{20.0f, coarser + 1},
                        Case{80.0f, 8 + 1}, Case{200.0f, 1}}) {
    ball->transform().SetPosition({0, 1, c.distance - 5.0f});
    renderer->RenderFrame();
    EXPECT_EQ(renderer->Stats().triangles, c.triangles) << c.distance << " m away";
  }
}

// A shadow caster's detail goes by its size in the shadow map: a ball drawn
// whole up close throws its shadow from a stand-in when the map is coarse,
// and from the whole ball when the map is fine.
TEST_F(LevelOfDetailSceneTest, ShadowCastersSimplifyBySizeInTheShadowMap) {
  auto renderer = engine::RenderSystem::CreateHeadless();
  MakeCamera({0, 1, -3}, {0, 1, 0});
  MakeSun({0.3f, -1.0f, 0.2f});
  auto material = Colored({0.8f, 0.4f, 0.1f, 1});
  engine::MeshRenderer* ball = MakeShape(PrimitiveType::Sphere, {0, 1, 0}, material.get());
  const size_t full = Primitives::Shared(PrimitiveType::Sphere)->TriangleCount();
  engine::RenderSettings::shadow_distance = 40.0f;
  struct Case {
    int resolution;
    uint64_t shadow_triangles;
  };
  // A 0.87 m radius over a map some 50 m across: 4.5 texels at 256, 70 at 4096.
  for (const Case& c : {Case{256, 8}, Case{4096, full}}) {
    engine::RenderSettings::shadow_resolution = c.resolution;
    renderer->RenderFrame();
    const engine::FrameStats& stats = renderer->Stats();
    EXPECT_EQ(stats.shadow_draw_calls, 1u) << c.resolution;
    EXPECT_EQ(stats.triangles, full + c.shadow_triangles + 1) << c.resolution << " texels";
  }
  // Never finer than the view draws it: far off, a stand-in on screen (2.6 px)
  // casts its stand-in even from a fine map.
  ball->transform().SetPosition({0, 1, 67});
  engine::RenderSettings::shadow_distance = 100.0f;
  renderer->RenderFrame();
  EXPECT_EQ(renderer->Stats().shadow_draw_calls, 1u);
  EXPECT_EQ(renderer->Stats().triangles, 8u + 8u + 1u);
}

} // namespace
