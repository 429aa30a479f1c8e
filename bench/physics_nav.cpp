// What a player feels of physics and navigation: ray casts per second and
// full path queries per second on a farm-sized scene, each beside the raw
// library call on the same data (the wrapper should cost under 20% more).

#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::GameObject;
using engine::Layers;

// A 100 m square farm: the ground, 400 fence posts and crates, 100 trees
// and 30 animals.
struct Farm {
  // The navigation mesh is given a plain pointer to this physics world, so the physics world has
  // to be created first and destroyed last.
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::NavMesh> navmesh;
  // Filled in pairs: even entries drop straight down from y = 20 to y = -20, odd ones run level at
  // y = 1 between two random spots.
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;  // from, to
  std::vector<std::pair<glm::vec3, glm::vec3>> trips; // path ends

  // The order matters: the data folder is set before the first mesh build, because the mesh cache
  // lives under it, and colliders are in place and synced before the mesh is made from them.
  Farm() {
    engine::World::Get().Reset();
    engine::SetDataFolder(std::filesystem::temp_directory_path() / "fk_bench_physics_nav");
    physics = std::make_unique<engine::PhysicsWorld>();
    navmesh = std::make_unique<engine::NavMesh>(physics.get());
    engine::World& world = engine::World::Get();
    world.BeginBatch();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and the crates, centred at
    // 0.5, stand exactly on it.
    Box("ground", {0, -0.5f, 0}, {100, 1, 100}, Layers::kFloor);
    // The fixed seed gives each run of a build the same farm, rays and trips, so timings can be
    // compared. Adding a draw anywhere shifts everything drawn after it.
    std::mt19937 rng(7);
    // The ground reaches 50 m from the centre, so every spot keeps at least 5 m from its edge.
    std::uniform_real_distribution<float> spot(-45.0f, 45.0f);
    for (int i = 0; i < 400; ++i)
      Box("crate", {spot(rng), 0.5f, spot(rng)}, {1, 1, 1}, Layers::kDefault);
    for (int i = 0; i < 100; ++i) {
      GameObject* tree = GameObject::Create("tree");
      tree->transform().SetPosition({spot(rng), 1.5f, spot(rng)});
      tree->AddComponent<engine::CapsuleCollider>()->radius = 0.4f;
    }
    for (int i = 0; i < 30; ++i) {
      GameObject* cow = GameObject::Create("cow");
      cow->transform().SetPosition({spot(rng), 1.0f, spot(rng)});
      cow->AddComponent<engine::SphereCollider>();
      cow->AddComponent<engine::Rigidbody>()->use_gravity = false;
    }
    world.EndBatch();
    physics->SyncTransforms();
    // 1024 passes give 2048 rays and 1024 trips. The benchmarks wrap their index with a bit mask,
    // which works only while these sizes are powers of two.
    for (int i = 0; i < 1024; ++i) {
      glm::vec3 p(spot(rng), 20.0f, spot(rng));
      rays.push_back({p, p + glm::vec3(0, -40, 0)});
      glm::vec3 q(spot(rng), 1.0f, spot(rng));
      glm::vec3 r(spot(rng), 1.0f, spot(rng));
      rays.push_back({q, r});
      trips.push_back({glm::vec3(spot(rng), 0, spot(rng)), glm::vec3(spot(rng), 0, spot(rng))});
    }
    navmesh->BuildFromPhysics();
  }
  ~Farm() {
    // Objects go first, while the physics world and the mesh still exist; then the mesh goes
    // before the physics world it points to.
    engine::World::Get().Reset();
    navmesh.reset();
    physics.reset();
  }

  static void Box(const char* name, glm::vec3 at, glm::vec3 size, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->size = size;
  }
};

// One farm serves all the benchmarks and is built by whichever runs first, outside its timing
// loop. Changes made by one benchmark, such as moved animals, are still there for the next.
Farm& TheFarm() {
  static Farm farm;
  return farm;
}

void BM_Raycast(benchmark::State& state) {
  Farm& farm = TheFarm();
  size_t i = 0;
  engine::RaycastHit hit;
  for (auto _ : state) {
    // The mask wraps the index without a division: 2047 is the last ray and 2048 is ray 0 again.
    const auto& [from, to] = farm.rays[i++ & 2047];
    // The direction is not normalised; the reach is passed separately as its length, 40 for a
    // downward ray.
    benchmark::DoNotOptimize(
        engine::Physics::Raycast(from, to - from, hit, glm::length(to - from)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast);

void BM_RaycastRawBullet(benchmark::State& state) {
  Farm& farm = TheFarm();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [from, to] = farm.rays[i++ & 2047];
    benchmark::DoNotOptimize(farm.physics->RawRaycast(from, to));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

void BM_CalculatePath(benchmark::State& state) {
  Farm& farm = TheFarm();
  size_t i = 0;
  // Reused by all the queries, so the loop does not construct a new path object each time.
  engine::NavMeshPath path;
  for (auto _ : state) {
    const auto& [from, to] = farm.trips[i++ & 1023];
    benchmark::DoNotOptimize(farm.navmesh->CalculatePath(from, to, 1, path));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatePath);

void BM_CalculatePathRawDetour(benchmark::State& state) {
  Farm& farm = TheFarm();
  size_t i = 0;
  for (auto _ : state) {
    const auto& [from, to] = farm.trips[i++ & 1023];
    benchmark::DoNotOptimize(farm.navmesh->RawPathCorners(from, to, 1));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatePathRawDetour);

// One physics step of the farm: moved-collider checks, 30 animals driven by
// velocity, contacts.
void BM_PhysicsStep(benchmark::State& state) {
  Farm& farm = TheFarm();
  // Collected once, as the loop neither creates nor destroys objects and the pointers stay good.
  std::vector<engine::Rigidbody*> animals = GameObject::FindObjectsOfType<engine::Rigidbody>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    // Each velocity has length 1 and turns by one radian per simulated second, so an unhindered
    // animal walks a circle of radius 1 and stays on the farm. Adding i gives each a different
    // heading.
    for (size_t i = 0; i < animals.size(); ++i)
      animals[i]->SetVelocity({std::sin(t + float(i)), 0.0f, std::cos(t + float(i))});
    farm.physics->PhysicsStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A scene start: the navigation mesh from the physics world, baked or cached.
void BM_NavMeshBuild(benchmark::State& state) {
  Farm& farm = TheFarm();
  const bool cached = state.range(0) != 0;
  for (auto _ : state) {
    // Both the memory cache and the files on disk must go, or the build could reuse either one.
    // The clean-up is kept off the clock. With argument 1 nothing is cleared and earlier results
    // remain usable.
    if (!cached) {
      state.PauseTiming();
      engine::NavMesh::ClearMemoryCache();
      std::filesystem::remove_all(engine::DataFolder() / "navmesh");
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(farm.navmesh->BuildFromPhysics());
  }
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
