// Baking plain geometry and asking it for paths.

#include "engine/core/log.h"
#include "nav_fixture.h"

#include <fstream>

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshSettings;
using engine::NavMeshSource;
using nav_test::NavTest;

// Masks hold one bit for each area, so area 0 is 1 << 0 and area 3 would be 1 << 3.
constexpr int kWalkable = 1; // area 0

// A solid wall: its surface and its volume, as the physics gatherer gives them.
void AddWall(NavMeshSource& source, glm::vec3 center, glm::vec3 half,
             glm::quat rotation = {1, 0, 0, 0}) {
  std::vector<glm::vec3> v;
  // Bits 0, 1 and 2 of c choose the sign on x, y and z, so corner 5 (binary 101) lies at +x, -y,
  // +z. The triangle indices below depend on this numbering.
  for (int c = 0; c < 8; ++c)
    v.push_back(center + rotation * glm::vec3((c & 1) ? half.x : -half.x,
                                              (c & 2) ? half.y : -half.y,
                                              (c & 4) ? half.z : -half.z));
  // Two triangles a face, in the order -z, +z, -y, +y, -x, +x, all wound the same way as seen from
  // outside.
  source.AddSolid(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                      2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
  source.AddBox(center, half, rotation);
}

// The wall spans x = -6..6 on a floor that spans -10..10, so 4 units stay open at each end. It is
// 2 high and 0.4 thick, as AddWall takes half sizes.
NavMeshSource FloorWithWall() {
  NavMeshSource source;
  source.AddFloorRect({-10, 0, -10}, {10, 0, 10});
  AddWall(source, {0, 1, 0}, {6, 1, 0.2f});
  return source;
}

TEST_F(NavTest, PathGoesAroundAWall) {
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(FloorWithWall(), NavMeshSettings{}));
  NavMeshPath path;
  ASSERT_EQ(mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, kWalkable, path),
            NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(path.corners.front().z, -5.0f, 0.01f);
  EXPECT_NEAR(path.corners.back().z, 5.0f, 0.01f);
  // Even a path that touches the wall's end at x = 6 needs two legs of sqrt(36 + 25) = 7.81, or
  // 15.6 in all. The 0.5 is tolerance.
  EXPECT_GT(Length(path), 2.0f * std::sqrt(36.0f + 25.0f) - 0.5f);
  for (const glm::vec3& c : path.corners) {
    bool in_wall = std::abs(c.x) < 6.0f && std::abs(c.z) < 0.2f;
    EXPECT_FALSE(in_wall) << c.x << "," << c.z;
    // Corners this close to the wall's line are the ones that turn its end. The start and the goal
    // lie 5 away and may have any x.
    if (std::abs(c.z) < 1.0f) {
      EXPECT_GE(std::abs(c.x), 6.0f + 0.3f) << "keeps the agent's radius from the wall's end";
    }
  }
}

TEST_F(NavTest, UnreachableGoalsGivePartialOrInvalidPaths) {
  NavMeshSource source;
  // The two islands cover x = -10..0 and 3..10, with nothing to walk on between them.
  source.AddFloorRect({-10, 0, -2}, {0, 0, 2});
  source.AddFloorRect({3, 0, -2}, {10, 0, 2}); // across a gap
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
  struct Case {
    glm::vec3 to;
    int mask;
    NavMeshPathStatus status;
  };
  const Case cases[] = {
      {{-2, 0, 0}, kWalkable, NavMeshPathStatus::Complete},
      {{6, 0, 0}, kWalkable, NavMeshPathStatus::Partial},  // the other island
      {{60, 0, 0}, kWalkable, NavMeshPathStatus::Invalid}, // nowhere near the mesh
      {{-2, 0, 0}, 0, NavMeshPathStatus::Invalid},         // no area allowed
      {{-2, 0, 0}, 1 << 3, NavMeshPathStatus::Invalid},    // another area only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    NavMeshPath path;
    EXPECT_EQ(mesh.CalculatePath({-8, 0, 0}, c.to, c.mask, path), c.status);
    EXPECT_EQ(path.status, c.status);
    // The returned status, the stored status and the corners must agree: Invalid leaves the path
    // empty, while Partial still leads somewhere.
    EXPECT_EQ(path.corners.empty(), c.status == NavMeshPathStatus::Invalid);
    if (c.status == NavMeshPathStatus::Partial) {
      EXPECT_LT(path.corners.back().x, 0.0f) << "ends at the near edge of the gap";
      EXPECT_GT(path.corners.back().x, -1.0f);
    }
  }
}

TEST_F(NavTest, ObstaclePlacedAtRunTimeBlocksTheWayUntilRemoved) {
  NavMeshSource source;
  source.AddFloorRect({-1.5f, 0, -10}, {1.5f, 0, 10}); // a corridor
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
  NavMeshPath path;
  ASSERT_EQ(mesh.CalculatePath({0, 0, -8}, {0, 0, 8}, kWalkable, path),
            NavMeshPathStatus::Complete);

  // The second argument is half sizes, so the crate covers x = -2..2 and overlaps the corridor's
  // -1.5..1.5 on both sides. A handle of 0 would mean that nothing was added.
  uint32_t crate = mesh.AddBoxObstacle({0, 0.5f, 0}, {2, 0.5f, 0.5f});
  ASSERT_NE(crate, 0u);
  // No frame or update runs after adding or removing the crate, so the query itself must already
  // see the change.
  EXPECT_EQ(mesh.CalculatePath({0, 0, -8}, {0, 0, 8}, kWalkable, path), NavMeshPathStatus::Partial);
  EXPECT_LT(path.corners.back().z, -0.5f);
  NavMeshHit hit;
  // The crate reaches 0.5 from its centre along z, so a search of 0.4 cannot get to the free mesh
  // beside it.
  EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 0.4f, kWalkable, hit)) << "under the crate";

  mesh.RemoveObstacle(crate);
  EXPECT_EQ(mesh.CalculatePath({0, 0, -8}, {0, 0, 8}, kWalkable, path),
            NavMeshPathStatus::Complete);
}

TEST_F(NavTest, NoWalkableIslandInsideASolidBox) {
  // A house-sized hollow box: alone its surface leaves a floor inside with
  // room above it; the volume cut takes that away.
  struct Case {
    bool with_volume;
    bool island;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.with_volume);
    NavMeshSource source;
    source.AddFloorRect({-10, 0, -10}, {10, 0, 10});
    AddWall(source, {0, 1.5f, 0}, {3, 1.5f, 3});
    // Without the volume just the surface triangles are left. This case shows that the island
    // would really be there, so that the other case proves the cut.
    if (!c.with_volume) source.volumes.clear();
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
    NavMeshHit hit;
    // The walls stand 3 from the centre and the top is 3 up, so within a reach of 1 there is only
    // the floor inside the box to find.
    EXPECT_EQ(mesh.SamplePosition({0, 0.05f, 0}, 1.0f, kWalkable, hit), c.island);
    EXPECT_TRUE(mesh.SamplePosition({6, 0, 0}, 0.5f, kWalkable, hit)) << "outside is walkable";
  }
}

TEST_F(NavTest, TurnedWallsAreCutAlongTheirOwnLine) {
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::vec3 along = turn * glm::vec3(1, 0, 0);
  // Turning +x by 30 degrees about y gives (0.87, 0, -0.5). The mirrored direction, (0.87, 0,
  // 0.5), is where the wall would lie if it were turned the wrong way, and it also runs through
  // the wall's upright bounding box, so a cut by that box would fail too.
  const glm::vec3 mirrored(along.x, 0, -along.z);
  auto probe = [](NavMesh& mesh, glm::vec3 dir) {
    int on_mesh = 0;
    for (float t : {-4.0f, -2.0f, 2.0f, 4.0f}) {
      NavMeshHit hit;
      // The reach of 0.1 is less than the wall's half thickness of 0.2, so a probe on the wall's
      // line cannot snap to the mesh beside it.
      on_mesh += mesh.SamplePosition(dir * t, 0.1f, kWalkable, hit) ? 1 : 0;
    }
    return on_mesh;
  };
  {
    NavMeshSource source;
    source.AddFloorRect({-10, 0, -10}, {10, 0, 10});
    AddWall(source, {0, 1, 0}, {6, 1, 0.2f}, turn);
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
    EXPECT_EQ(probe(mesh, along), 0) << "baked";
    EXPECT_EQ(probe(mesh, mirrored), 4);
  }
  NavMeshSource source;
  source.AddFloorRect({-10, 0, -10}, {10, 0, 10});
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
  // This call takes the turn in degrees about y, and a positive angle must turn the same way as
  // the quaternion above.
  mesh.AddBoxObstacle({0, 1, 0}, {6, 1, 0.2f}, 30.0f);
  EXPECT_EQ(probe(mesh, along), 0) << "placed at run time";
  EXPECT_EQ(probe(mesh, mirrored), 4);
}

TEST_F(NavTest, ASecondBuildOfTheSameInputIsCached) {
  NavMeshSource source = FloorWithWall();
  NavMeshPath first, again;
  {
    // Each build has a NavMesh of its own, so a cached result can only come from storage that the
    // instances share.
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
    EXPECT_FALSE(mesh.LastBuildWasCached());
    mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, kWalkable, first);
  }
  {
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
    EXPECT_TRUE(mesh.LastBuildWasCached()) << "from memory";
  }
  // With the memory emptied, the file in the data folder is all that can answer the next build.
  NavMesh::ClearMemoryCache();
  {
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
    EXPECT_TRUE(mesh.LastBuildWasCached()) << "from the file";
    mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, kWalkable, again);
    // Compared exactly, as a bake read back from disk must give the same path, not merely a
    // similar one.
    EXPECT_EQ(again.corners, first.corners);
  }
  NavMeshSettings wider;
  wider.agent_radius = 0.8f;
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(source, wider));
  EXPECT_FALSE(mesh.LastBuildWasCached()) << "other settings, other bake";
}

TEST_F(NavTest, ADamagedCacheFileIsBakedAgain) {
  NavMeshSource source = FloorWithWall();
  {
    NavMesh mesh(nullptr);
    ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
  }
  // Otherwise the bake in memory would answer and the damaged file would never be read.
  NavMesh::ClearMemoryCache();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data_ / "navmesh")) {
    ++files;
    // Opening for both reading and writing keeps the contents, so just the seven bytes at offset
    // 200 change.
    std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.write("garbage", 7);
  }
  // With no file found nothing would have been damaged, and the checks below would mean little.
  ASSERT_EQ(files, 1);
  // Has to exist before Build, so that it is there when the message is logged.
  engine::LogCapture log;
  NavMesh mesh(nullptr);
  ASSERT_TRUE(mesh.Build(source, NavMeshSettings{}));
  EXPECT_FALSE(mesh.LastBuildWasCached());
  EXPECT_TRUE(log.Contains("damaged"));
  NavMeshPath path;
  EXPECT_EQ(mesh.CalculatePath({0, 0, -5}, {0, 0, 5}, kWalkable, path),
            NavMeshPathStatus::Complete);
}

TEST_F(NavTest, NothingWalkableBuildsNothing) {
  NavMeshSource source;
  AddWall(source, {0, 1, 0}, {6, 1, 0.2f});
  NavMesh mesh(nullptr);
  // With no floor given, Build reports false, and a query on the mesh afterwards must answer
  // Invalid with no bake behind it.
  EXPECT_FALSE(mesh.Build(source, NavMeshSettings{}));
  NavMeshPath path;
  EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 0}, kWalkable, path), NavMeshPathStatus::Invalid);
}

} // namespace
