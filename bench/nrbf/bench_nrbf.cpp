// Save and load time of a world record holding 100,000 entries spread over
// its maps (run-time objects, custom values, inventory slots).
//
//   bench_nrbf [benchmark flags]         time Encode and Decode
//   bench_nrbf --write-record FILE       write the record (for the Mono side)

#include "engine/core/file_util.h"
#include "game/core/player_data.h"
#include "game/core/save_tool.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

using namespace Furrowkin;

// The counts add up to 100,000: 20,000 dropped items, five entries in each of 10,000 passes, four
// in each of 5,000, and 100 chests of 100 slots. A change to one loop needs a matching change
// elsewhere to keep that total.
std::shared_ptr<PlayerData> BigRecord() {
  auto p = std::make_shared<PlayerData>("bench");
  p->last_save = engine::DateTime{638461098451234567, engine::DateTime::Kind::Local};
  const std::string farm = "Farm";
  // Both numbers are prime, so no two values of i below 1000003 give the same number and no map
  // entry overwrites another. The order is scattered: 1 gives 7919, while 127 gives 1005713 -
  // 1000003 = 5710.
  auto uid = [](const char* prefix, int i) { return prefix + std::to_string(i * 7919 % 1000003); };
  // Lays entries out in rows of 500, using integer division for the row: i = 1234 lands at x 234,
  // y 1.0, z 2.
  auto at = [](int i) {
    return Vector3Data(static_cast<float>(i % 500), 0.5f * static_cast<float>(i % 7),
                       static_cast<float>(i / 500));
  };
  const QuaternionData turn(0.0f, 0.7071068f, 0.0f, 0.7071068f);
  for (int i = 0; i < 20000; ++i)
    p->AddDroppedItem("item" + std::to_string(i % 40), farm, at(i), 1 + i % 20,
                      0.5f * static_cast<float>(i % 9), uid("d", i));
  for (int i = 0; i < 10000; ++i) {
    auto e = std::make_shared<BuiltConstructionData>();
    *e = BuiltConstructionData{uid("b", i), "fence", farm, at(i), turn, 100.0f};
    // The map key repeats the uid held inside the entry, here and for the other object maps, so
    // the two have to stay equal.
    p->built_constructions.Set(e->uid, e);
    auto s = std::make_shared<SowedPlantData>();
    *s = SowedPlantData{uid("p", i), "carrot", farm, at(i), turn, i % 4};
    p->sowed_plants.Set(s->uid, s);
    auto o = std::make_shared<SpawnedData>();
    *o = SpawnedData{"rock", uid("s", i), "Cave", at(i), turn, 1.25f};
    p->spawned_objects.Set(o->uid, o);
    // One uid serves two custom values; the suffixes keep their keys apart.
    p->SetCustomInt(uid("u", i) + "_hp", i);
    p->SetCustomFloat(uid("u", i) + "_timer", static_cast<float>(i) / 3.0f);
  }
  for (int i = 0; i < 5000; ++i) {
    auto c = std::make_shared<TrainedCharacterData>();
    *c = TrainedCharacterData{uid("c", i), "chicken", farm, at(i), turn};
    p->trained_characters.Set(c->uid, c);
    auto so = std::make_shared<SceneObjectData>();
    *so = SceneObjectData{uid("o", i), "Forest", at(i), turn};
    p->scene_objects.Set(so->uid, so);
    auto r = std::make_shared<RegrowthData>();
    *r = RegrowthData{"tree", uid("r", i), "Forest", at(i), turn, 1, 1.0f, 12.5f, 0.8f};
    p->world_regrowth.Set(r->uid, r);
    p->SetCustomString(uid("w", i) + "_item", "ore" + std::to_string(i % 5));
  }
  for (int inv = 0; inv < 100; ++inv) {
    // inv * 100 + slot runs from 0 to 9999 over both loops, so item uids stay unique across
    // chests, not just within one.
    auto inventory = p->GetInventory(InventoryType::Storage, uid("chest", inv));
    for (int slot = 0; slot < 100; ++slot)
      inventory->items.Set(
          slot, std::make_shared<InventoryItemData>("item" + std::to_string(slot % 40), 1 + slot,
                                                    10.0f, uid("i", inv * 100 + slot)));
  }
  return p;
}

// The record is built on the first call and shared afterwards. Callers fetch it before their
// timing loop, so building it is never part of a measurement.
const PlayerData& Record() {
  static std::shared_ptr<PlayerData> record = BigRecord();
  return *record;
}

void BM_SaveWorld(benchmark::State& state) {
  const PlayerData& record = Record();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = SaveTool::Encode(record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond);

void BM_LoadWorld(benchmark::State& state) {
  // Encoding happens once, ahead of the loop, so the passes time Decode alone.
  std::string bytes = SaveTool::Encode(Record());
  for (auto _ : state) {
    std::string error;
    std::shared_ptr<PlayerData> back = SaveTool::Decode<PlayerData>(bytes, &error);
    if (!back) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(back.get());
  }
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Handled before the benchmark library sees the arguments, since this flag is not one of its
  // own. With any other argument count the program goes on to the benchmarks.
  if (argc == 3 && std::strcmp(argv[1], "--write-record") == 0) {
    std::string error;
    if (!engine::WriteFileAtomic(argv[2], SaveTool::Encode(Record()), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
