// What a player's tap costs with a busy farm: Selectable's nearest searches
// over 10,000 selectables spread over a 200 m square, half of them with
// something to do, and the distance pass switching a tenth off and on.

#include "game/world/selectable.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/player/player_character.h"

#include <benchmark/benchmark.h>

namespace {

using Furrowkin::Selectable;

void Populate(int count) {
  engine::World& world = engine::World::Get();
  world.Reset();
  engine::Pcg32 rng(7);
  auto coord = [&rng] { return static_cast<float>(rng.Next() % 20000) / 100.0f - 100.0f; };
  world.BeginBatch();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* o = engine::GameObject::Create("selectable");
    o->transform().SetPosition({coord(), 0.0f, coord()});
    auto* select = o->AddComponent<Selectable>();
    if (i % 2 == 0) select->onUse.AddListener([](Furrowkin::PlayerCharacter*) {});
  }
  world.EndBatch();
  world.Frame(1.0f / 60.0f); // Starts
}

void BM_GetNearest(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Populate(count);
  engine::Pcg32 rng(11);
  for (auto _ : state) {
    glm::vec3 pos(static_cast<float>(rng.Next() % 200) - 100.0f, 0.0f,
                  static_cast<float>(rng.Next() % 200) - 100.0f);
    benchmark::DoNotOptimize(Selectable::GetNearest(pos, 999.0f));
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::World::Get().Reset();
}
BENCHMARK(BM_GetNearest)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetNearestAutoInteract(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Populate(count);
  engine::Pcg32 rng(13);
  for (auto _ : state) {
    glm::vec3 pos(static_cast<float>(rng.Next() % 200) - 100.0f, 0.0f,
                  static_cast<float>(rng.Next() % 200) - 100.0f);
    benchmark::DoNotOptimize(Selectable::GetNearestAutoInteract(pos, 5.0f));
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::World::Get().Reset();
}
BENCHMARK(BM_GetNearestAutoInteract)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One distance pass turning a tenth of the objects off, and the next on again.
void BM_DistanceSwitch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Populate(count);
  const std::vector<Selectable*> all = Selectable::GetAll();
  bool visible = false;
  for (auto _ : state) {
    for (size_t i = 0; i < all.size(); i += 10) all[i]->SetActive(visible, false);
    visible = !visible;
  }
  state.SetItemsProcessed(state.iterations() * (count / 10));
  engine::World::Get().Reset();
}
BENCHMARK(BM_DistanceSwitch)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
