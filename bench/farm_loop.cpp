// A busy farm, headless: the bundled farm scene with 10,000 sown crops,
// 5,000 items lying on the ground and 500 built constructions, all restored
// from a save; and the same farm with 1,000 creatures besides (700 cows and
// chickens, hungry, wandering and eating the wheat that lies among them,
// and 300 wild rabbits and birds around the yard, within the camera's reach,
// looking out for the player and for each other twice a second).
//
//   BM_FarmFrame      one frame of gameplay updates (everything the headless
//                     game runs but drawing: physics, navigation, controller,
//                     player, plants, items, constructions, UI); the median
//                     frame is reported as median_ms (and the 99th
//                     percentile as p99_ms). Goal: under 2 ms.
//   BM_FarmSceneStart reading the save and starting the scene, which
//                     re-creates every saved object; goal: under 200 ms.
// Each runs on the busy farm (/1), on the busy farm with its creatures (/2)
// and, for comparison, on the farm as a new game leaves it (/0).

#include "engine/audio/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "game/core/player_data.h"
#include "game/creatures/animal_livestock.h"
#include "game/creatures/animal_wild.h"
#include "game/creatures/bird.h"
#include "game/creatures/character.h"
#include "game/crops/plant.h"
#include "game/data/construction_data.h"
#include "game/world/construction.h"
#include "game/world/item.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Furrowkin::PlayerData;

constexpr int kCrops = 10000;
constexpr int kItems = 5000;
constexpr int kConstructions = 500;
constexpr int kLivestock = 700;
constexpr int kSpawned = 300;
constexpr int kFeed = 300;
constexpr const char* kBusySave = "bench_farm";
constexpr const char* kCreaturesSave = "bench_farm_creatures";
constexpr const char* kEmptySave = "bench_farm_empty";
constexpr float kFrame = 1.0f / 60.0f;

struct Systems {
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<NavMesh> navmesh;

  Systems() {
    physics = std::make_unique<PhysicsWorld>();
    World::Get().AddSystem(physics.get());
    navmesh = std::make_unique<NavMesh>(physics.get());
    navmesh->MakeCurrent();
    World::Get().AddSystem(navmesh.get());
    AudioSystem::Start(AudioBackend::Null);
    UISystem::Start();
  }
};

Systems& StartEngine() {
  static Systems systems = [] {
    SetDataFolder(std::filesystem::temp_directory_path() / "furrowkin-bench-farm-loop");
    std::filesystem::create_directories(DataFolder());
    LogCapture quiet;
    AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    return Systems();
  }();
  return systems;
}

// The record of a farm worked for a season: crops of every kind and stage
// east of the house, the harvest lying about, fences and beds.
void WriteSaves() {
  static bool written = false;
  if (written) return;
  written = true;
  Random::Seed(7);
  PlayerData::Unload();
  PlayerData* empty = PlayerData::NewGame(kEmptySave);
  empty->current_scene = "farm";
  empty->play_time = 100.0f; // not a new game: the farm's own start runs as on any day
  PlayerData::Save(kEmptySave, empty);
  PlayerData::Unload();

  PlayerData* record = PlayerData::NewGame(kBusySave);
  record->current_scene = "farm";
  record->play_time = 100.0f;

  struct Crop {
    const char* id;
    int stages;
  };
  const Crop crops[] = {{"radish_plant", 3}, {"carrot_plant", 3}, {"wheat_plant", 4}};
  const Furrowkin::QuaternionData upright(0, 0, 0, 1);
  for (int n = 0; n < kCrops; ++n) {
    const Crop& crop = crops[n % 3];
    float x = 30.0f + static_cast<float>(n % 100);
    float z = -50.0f + static_cast<float>(n / 100);
    record->AddPlant(crop.id, "farm", Furrowkin::Vector3Data(x, 0.0f, z), upright,
                     (n / 3) % crop.stages);
  }
  const char* harvest[] = {"radish", "carrot", "wheat", "radish_seed", "fence_item"};
  for (int n = 0; n < kItems; ++n) {
    float x = -60.0f + static_cast<float>(n % 50) * 0.5f;
    float z = -50.0f + static_cast<float>(n / 50);
    record->AddDroppedItem(harvest[n % 5], "farm", Furrowkin::Vector3Data(x, 0.0f, z), 1, 50.0f);
  }
  const char* built[] = {"fence", "bed"};
  for (int n = 0; n < kConstructions; ++n) {
    float x = -60.0f + static_cast<float>(n % 25) * 2.0f;
    float z = 30.0f + static_cast<float>(n / 25) * 2.5f;
    record->AddConstruction(built[n % 2], "farm", Furrowkin::Vector3Data(x, 0.0f, z), upright,
                            0.0f);
  }
  PlayerData::Save(kBusySave, record);

  // The same farm with its animals: cows and chickens south of the yard,
  // within sight of the player, their last meal a day ago, wheat lying among
  // them, and wild rabbits and birds about.
  record->day = 3;
  // A cow on every other spot of every other row, so that none stands in
  // another; chickens between them.
  for (int n = 0; n < kLivestock; ++n) {
    int column = n % 47, row = n / 47;
    float x = -36.8f + static_cast<float>(column) * 1.6f;
    float z = -15.0f - static_cast<float>(row) * 1.6f;
    bool cow = column % 2 == 0 && row % 2 == 0;
    auto creature = record->AddCharacter(cow ? "cow" : "chicken", "farm",
                                         Furrowkin::Vector3Data(x, 0.0f, z), upright);
    record->SetCustomFloat(creature->uid + "_eat_time", 1.0f);
  }
  for (int n = 0; n < kFeed; ++n) {
    float x = -36.0f + static_cast<float>(n % 30) * 2.4f;
    float z = -15.8f - static_cast<float>(n / 30) * 2.4f;
    record->AddDroppedItem("wheat", "farm", Furrowkin::Vector3Data(x, 0.0f, z), 3, 50.0f);
  }
  for (int n = 0; n < kSpawned; ++n) {
    float angle = static_cast<float>(n) * 0.021f;
    float r = 14.0f + static_cast<float>(n % 16);
    record->AddSpawnedObject(n % 2 == 0 ? "wild_rabbit" : "wild_bird", "farm",
                             Furrowkin::Vector3Data(r * std::cos(angle), 0.0f, r * std::sin(angle)),
                             upright, 1.0f);
  }
  PlayerData::Save(kCreaturesSave, record);
  PlayerData::Unload();
}

const char* SaveOf(const benchmark::State& state) {
  switch (state.range(0)) {
  case 0:
    return kEmptySave;
  case 1:
    return kBusySave;
  default:
    return kCreaturesSave;
  }
}

// Reads the save and starts the farm from it (the first frame runs the
// controller's start, which re-creates everything).
void StartFarm(const char* save) {
  World::Get().Reset();
  PlayerData::Unload();
  LogCapture quiet;
  PlayerData::Load(save);
  SceneManager::LoadSceneNow("farm");
  World::Get().Frame(kFrame);
}

void BM_FarmSceneStart(benchmark::State& state) {
  StartEngine();
  WriteSaves();
  for (auto _ : state) {
    state.PauseTiming();
    World::Get().Reset();
    state.ResumeTiming();
    StartFarm(SaveOf(state));
  }
  state.counters["plants"] = static_cast<double>(Furrowkin::Plant::GetAll().size());
  state.counters["items"] = static_cast<double>(Furrowkin::Item::GetAll().size());
  state.counters["constructions"] = static_cast<double>(Furrowkin::Construction::GetAll().size());
  state.counters["creatures"] = static_cast<double>(Furrowkin::Character::GetAll().size());
}
BENCHMARK(BM_FarmSceneStart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

// Tearing the started farm down again, as every scene change and every
// night's sleep does before the next scene starts.
void BM_FarmSceneTeardown(benchmark::State& state) {
  StartEngine();
  WriteSaves();
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartFarm(SaveOf(state));
    objects = World::Get().ObjectCount();
    state.ResumeTiming();
    World::Get().Reset();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_FarmSceneTeardown)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_FarmFrame(benchmark::State& state) {
  StartEngine();
  WriteSaves();
  StartFarm(SaveOf(state));
  for (int i = 0; i < 120; ++i) World::Get().Frame(kFrame); // past the first slow updates
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    World::Get().Frame(kFrame);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["p99_ms"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
  state.counters["plants"] = static_cast<double>(Furrowkin::Plant::GetAll().size());
  state.counters["creatures"] = static_cast<double>(Furrowkin::Character::GetAll().size());
  // How busy the animals were: walking at the end, and fed during the run;
  // the wild ones awake (looking out) and alarmed (fleeing or flown off).
  int walking = 0, fed = 0, wild_awake = 0, wild_alarmed = 0;
  for (const Furrowkin::Character* creature : Furrowkin::Character::GetAll()) {
    if (creature->IsTryMoving()) ++walking;
    if (const auto* livestock = creature->gameObject().GetComponent<Furrowkin::AnimalLivestock>())
      if (livestock->GetEatCount() > 0) ++fed;
    if (const auto* wild = creature->gameObject().GetComponent<Furrowkin::AnimalWild>()) {
      if (wild->IsActive()) ++wild_awake;
      if (wild->GetState() != Furrowkin::AnimalState::Wander) ++wild_alarmed;
    }
    if (const auto* bird = creature->gameObject().GetComponent<Furrowkin::Bird>()) {
      ++wild_awake;
      if (bird->GetState() != Furrowkin::BirdState::Sit) ++wild_alarmed;
    }
  }
  state.counters["walking"] = walking;
  state.counters["fed"] = fed;
  state.counters["wild_awake"] = wild_awake;
  state.counters["wild_alarmed"] = wild_alarmed;
  World::Get().Reset();
}
BENCHMARK(BM_FarmFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
