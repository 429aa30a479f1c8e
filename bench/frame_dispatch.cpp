// The engine's per-frame cost with many objects: one World::Frame over
// 10,000 objects carrying three components each, two of which update.

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

class Counter : public engine::Component {
public:
  void Update() override { ++count; }
  int count = 0;
};

// Overrides no Update, so it adds a third component to each object but stays out of the two
// updates counted per object.
class Inert : public engine::Component {};

void BM_FrameDispatch(benchmark::State& state) {
  engine::World& world = engine::World::Get();
  world.Reset();
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* go = engine::GameObject::Create("o");
    go->AddComponent<Spinner>();
    go->AddComponent<Counter>();
    go->AddComponent<Inert>();
  }
  world.Frame(1.0f / 60.0f); // Starts
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * objects * 2);
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects * 2,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  world.Reset();
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Times creation and destruction in batches of 1000, with no frame run in between. The flush comes
// once per batch, inside the timed loop, so its cost is spread over the 1000 items reported.
void BM_CreateAndDestroy(benchmark::State& state) {
  engine::World& world = engine::World::Get();
  world.Reset();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject* go = engine::GameObject::Create("o");
      go->AddComponent<Spinner>();
      engine::GameObject::Destroy(go);
    }
    world.FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  world.Reset();
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
