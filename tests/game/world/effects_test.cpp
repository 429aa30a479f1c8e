// The effects' geometry: the grass meshes' layouts and the take effect's
// flight step.

#include "game/core/game_ui.h"
#include "game/core/unique_id.h"
#include "game/player/transparent_behind_fx.h"
#include "game/world/chest_anim.h"
#include "game/world/grass_mesh.h"
#include "game/world/item_take_fx.h"

#include "engine/render/mesh.h"

#include "world_fixture.h"

#include <gtest/gtest.h>

namespace {

using Furrowkin::GrassCircle;
using Furrowkin::GrassMesh;
using Furrowkin::ItemTakeFX;

TEST(GrassMeshes, VertexAndIndexCountsFollowTheLayouts) {
  struct Case {
    const char* what;
    std::shared_ptr<engine::Mesh> mesh;
    size_t vertices, indices;
  };
  const Case cases[] = {
      // 1 centre + 5 spokes x 3 rings; 4 x (3 + 2 x 6)
      {"circle, precision 4, three rings", GrassCircle::CreateMesh(3.0f, 1.0f, 4), 16, 60},
      {"circle, one ring at least", GrassCircle::CreateMesh(0.2f, 1.0f, 6), 8, 18},
      {"circle, 2.5 rings round to 2", GrassCircle::CreateMesh(2.5f, 1.0f, 3), 9, 27},
      {"circle, no precision", GrassCircle::CreateMesh(1.0f, 1.0f, 0), 0, 0},
      {"circle, no spacing", GrassCircle::CreateMesh(1.0f, 0.001f, 8), 0, 0},
      // (c + 1) x (r + 1) points, 6 indices per cell
      {"grid 4 x 2", GrassMesh::CreateMesh(4.0f, 2.0f, 1.0f), 15, 48},
      {"grid 1 x 1", GrassMesh::CreateMesh(1.0f, 1.0f, 1.0f), 4, 6},
      {"grid, 2.5 cells round to 2", GrassMesh::CreateMesh(2.5f, 1.0f, 1.0f), 6, 12},
      {"grid, too small", GrassMesh::CreateMesh(0.005f, 1.0f, 1.0f), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mesh->name, "GrassMesh") << c.what;
    EXPECT_EQ(c.mesh->Vertices().size(), c.vertices) << c.what;
    EXPECT_EQ(c.mesh->Triangles().size(), c.indices) << c.what;
    for (uint32_t i : c.mesh->Triangles()) ASSERT_LT(i, c.vertices) << c.what;
    EXPECT_EQ(c.mesh->Normals().size(), c.vertices) << c.what;
    EXPECT_EQ(c.mesh->UVs().size(), c.vertices) << c.what;
  }
}

TEST(GrassMeshes, ACircleFacesUpAndItsTextureSpansTheDisc) {
  auto mesh = GrassCircle::CreateMesh(2.0f, 1.0f, 4);
  const auto& v = mesh->Vertices();
  const auto& t = mesh->Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    EXPECT_GT(n.y, 0.0f) << "triangle " << i / 3 << " faces up";
  }
  EXPECT_EQ(mesh->UVs()[0], glm::vec2(0.5f));
  EXPECT_NEAR(mesh->UVs()[2].x, 1.0f, 1e-5f) << "the outer ring of the first spoke";
}

TEST(TakeEffect, AStepMovesShrinksAndArrives) {
  const glm::vec3 start(0.0f), target(10.0f, 0.0f, 0.0f), scale(2.0f);
  ItemTakeFX::Step step = ItemTakeFX::MoveStep(start, target, start, scale, 4.0f);
  EXPECT_FALSE(step.arrived);
  EXPECT_NEAR(step.position.x, 4.0f, 1e-5f);
  EXPECT_NEAR(step.scale.x, 2.0f * 6.0f / 10.0f, 1e-5f) << "shrinks with the way left";

  step = ItemTakeFX::MoveStep(glm::vec3(9.0f, 0.0f, 0.0f), target, start, scale, 4.0f);
  EXPECT_TRUE(step.arrived) << "never past the target";
  EXPECT_EQ(step.position, target);
}

TEST(TakeEffect, ATakeAtZeroDistanceArrivesAtOnceWithoutDividingByZero) {
  const glm::vec3 here(3.0f, 1.0f, 2.0f);
  ItemTakeFX::Step step = ItemTakeFX::MoveStep(here, here, here, glm::vec3(1.0f), 0.5f);
  EXPECT_TRUE(step.arrived);
  EXPECT_TRUE(std::isfinite(step.scale.x));
  // Started on the target but pushed away since: still no division by zero.
  step =
      ItemTakeFX::MoveStep(here + glm::vec3(1.0f, 0.0f, 0.0f), here, here, glm::vec3(1.0f), 0.5f);
  EXPECT_TRUE(step.arrived);
  EXPECT_TRUE(std::isfinite(step.position.x) && std::isfinite(step.scale.x));
}

TEST(SeeThroughScenery, FadesOnlyBetweenTheCameraAndTheFollowPoint) {
  using Furrowkin::TransparentBehindFX;
  const glm::vec3 target(0.0f), front(0.0f, 0.0f, 1.0f); // the camera looks north
  struct Case {
    const char* what;
    glm::vec3 pos;
    bool faded;
  };
  const Case cases[] = {
      {"just south, toward the camera", {0, 0, -3}, true},
      {"north, behind the player", {0, 0, 3}, false},
      {"south but too far", {0, 0, -7}, false},
      {"beside, level with the player", {3, 0, 0}, false},
      {"on the follow point", {0, 0, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransparentBehindFX::IsBetween(c.pos, target, front, 5.0f), c.faded) << c.what;
}

// A UI root that shows one storage page, or none.
class OneStorageUI : public Furrowkin::GameUI {
public:
  OneStorageUI() { MakeCurrent(); }
  ~OneStorageUI() { ReleaseCurrent(); }
  std::string shown;
  bool IsStorageShown(const std::string& uid) const override {
    return !uid.empty() && uid == shown;
  }
  bool IsBlockingPanelOpened() const override { return false; }
  bool IsFullPanelOpened() const override { return false; }
  bool IsPanelFocused() const override { return false; }
  Furrowkin::InventorySlot GetSelectedSlot(int) const override { return {}; }
  void CancelSelection(int) override {}
  Furrowkin::ItemSlot* GetSelectedItemSlot(int) const override { return nullptr; }
  const Furrowkin::ItemData* GetSelectedItem(int) const override { return nullptr; }
  void ShowActionMenu(Furrowkin::PlayerCharacter*, Furrowkin::Selectable*, glm::vec3) override {}
};

using ChestLidTest = fk_world_test::WorldObjectsTest;

TEST_F(ChestLidTest, TheLidOpensWhileTheChestsPageIsShownAndClosesAfter) {
  OneStorageUI ui;
  engine::GameObject* lid_front = nullptr;
  Furrowkin::ChestAnim* anim = nullptr;
  Furrowkin::Selectable* chest =
      Select("Chest", glm::vec3(0.0f), [&](engine::GameObject& o, Furrowkin::Selectable&) {
        o.AddComponent<Furrowkin::UniqueID>()->unique_id = "chest_test";
        engine::GameObject* lid = engine::GameObject::Create("Lid");
        lid->transform().SetParent(&o.transform(), false);
        lid->transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        lid_front = engine::GameObject::Create("Front");
        lid_front->transform().SetParent(&lid->transform(), false);
        lid_front->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.6f));
        anim = o.AddComponent<Furrowkin::ChestAnim>();
        anim->chest_lid = lid;
      });
  Steps(2);
  const float closed = lid_front->transform().Position().y;
  ui.shown = chest->GetUID();
  ASSERT_FALSE(ui.shown.empty());
  Steps(120);
  EXPECT_TRUE(anim->IsOpen());
  EXPECT_NEAR(lid_front->transform().Position().y, closed + 0.6f, 0.02f) << "the front edge up";
  ui.shown.clear();
  Steps(120);
  EXPECT_NEAR(lid_front->transform().Position().y, closed, 0.02f);
}

} // namespace
