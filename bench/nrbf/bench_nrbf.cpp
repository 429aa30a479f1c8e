// Save and load of world records of about 1, 10 and 32 MB: run-time objects,
// custom values and inventory slots spread over the record's maps.
//
//   bench_nrbf [benchmark flags]           time the save code in this process,
//                                          and furrowkin-save copy as a whole process
//   bench_nrbf --write-record MB FILE      write a record of about MB megabytes
//
// In-process: BM_Save / BM_Load repeat Encode / Decode of one record (a
// player's second and later save in a session); the counter first_ms is the
// first round of a fresh process (measured in a forked child, so nothing of
// an earlier round is reused: the cost of a player's first save or load).
// Whole process: BM_CopyProcess runs `furrowkin-save copy IN OUT`, which
// starts, reads the file, decodes, encodes, writes, fsyncs and exits;
// peak_MiB is its peak resident memory.

#include "engine/core/file_util.h"
#include "game/core/player_data.h"
#include "game/core/save_tool.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace Furrowkin;
namespace fs = std::filesystem;

// About 75 bytes of file per entry; 100,000 entries make 7.5 MB.
constexpr double kBytesPerEntry = 74.8;

std::shared_ptr<PlayerData> BigRecord(int megabytes) {
  const int n = static_cast<int>(megabytes * 1e6 / kBytesPerEntry / 10.0); // a tenth of the entries
  auto p = std::make_shared<PlayerData>("bench");
  p->last_save = engine::DateTime{638461098451234567, engine::DateTime::Kind::Local};
  const std::string farm = "Farm";
  auto uid = [](const char* prefix, int i) { return prefix + std::to_string(i * 7919 % 1000003); };
  auto at = [](int i) {
    return Vector3Data(static_cast<float>(i % 500), 0.5f * static_cast<float>(i % 7),
                       static_cast<float>(i / 500));
  };
  const QuaternionData turn(0.0f, 0.7071068f, 0.0f, 0.7071068f);
  for (int i = 0; i < 2 * n; ++i)
    p->AddDroppedItem("item" + std::to_string(i % 40), farm, at(i), 1 + i % 20,
                      0.5f * static_cast<float>(i % 9), uid("d", i));
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<BuiltConstructionData>();
    *e = BuiltConstructionData{uid("b", i), "fence", farm, at(i), turn, 100.0f};
    p->built_constructions.Set(e->uid, e);
    auto s = std::make_shared<SowedPlantData>();
    *s = SowedPlantData{uid("p", i), "carrot", farm, at(i), turn, i % 4};
    p->sowed_plants.Set(s->uid, s);
    auto o = std::make_shared<SpawnedData>();
    *o = SpawnedData{"rock", uid("s", i), "Cave", at(i), turn, 1.25f};
    p->spawned_objects.Set(o->uid, o);
    p->SetCustomInt(uid("u", i) + "_hp", i);
    p->SetCustomFloat(uid("u", i) + "_timer", static_cast<float>(i) / 3.0f);
  }
  for (int i = 0; i < n / 2; ++i) {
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
  for (int inv = 0; inv < n / 100; ++inv) {
    auto inventory = p->GetInventory(InventoryType::Storage, uid("chest", inv));
    for (int slot = 0; slot < 100; ++slot)
      inventory->items.Set(
          slot, std::make_shared<InventoryItemData>("item" + std::to_string(slot % 40), 1 + slot,
                                                    10.0f, uid("i", inv * 100 + slot)));
  }
  return p;
}

const PlayerData& Record(int megabytes) {
  static std::map<int, std::shared_ptr<PlayerData>> records;
  auto& r = records[megabytes];
  if (!r) r = BigRecord(megabytes);
  return *r;
}

const std::string& Bytes(int megabytes) {
  static std::map<int, std::string> bytes;
  auto& b = bytes[megabytes];
  if (b.empty()) b = SaveTool::Encode(Record(megabytes));
  return b;
}

// Milliseconds `work` takes as the first thing a fresh process does: it runs
// in a forked child, which shares the record but none of the writer's or the
// allocator's state of later rounds.
template <typename Work> double FirstRoundMs(Work work) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    auto start = std::chrono::steady_clock::now();
    work();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    (void)!::write(fds[1], &ms, sizeof ms);
    ::_exit(0);
  }
  ::close(fds[1]);
  double ms = -1;
  if (child < 0 || ::read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
  ::close(fds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return ms;
}

void BM_Save(benchmark::State& state) {
  const int mb = static_cast<int>(state.range(0));
  const PlayerData& record = Record(mb);
  double first = FirstRoundMs([&] { benchmark::DoNotOptimize(SaveTool::Encode(record).size()); });
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = SaveTool::Encode(record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_Save)->Arg(1)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const int mb = static_cast<int>(state.range(0));
  const std::string& bytes = Bytes(mb);
  double first = FirstRoundMs([&] {
    std::string error;
    benchmark::DoNotOptimize(SaveTool::Decode<PlayerData>(bytes, &error).get());
  });
  for (auto _ : state) {
    std::string error;
    std::shared_ptr<PlayerData> back = SaveTool::Decode<PlayerData>(bytes, &error);
    if (!back) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(back.get());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_Load)->Arg(1)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

// Starts programs from a small process forked before any record is built:
// a child's peak memory then counts only its own, not the benchmark's.
class Launcher {
public:
  struct Result {
    bool ok = false;
    double seconds = 0;
    long peak_kb = 0;
  };

  static Launcher& Get() {
    static Launcher launcher;
    return launcher;
  }
  // Forks the launcher; call first thing in main.
  void Start() {
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) return;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(to[1]);
      ::close(from[0]);
      Serve(to[0], from[1]);
      ::_exit(0);
    }
    ::close(to[0]);
    ::close(from[1]);
    to_ = to[1];
    from_ = from[0];
  }
  // Runs argv (NUL-separated) to its end.
  Result Run(const std::vector<std::string>& argv) {
    std::string command;
    for (const std::string& a : argv) command += a + '\0';
    uint32_t n = static_cast<uint32_t>(command.size());
    Result r;
    if (to_ < 0 || ::write(to_, &n, 4) != 4 ||
        ::write(to_, command.data(), n) != static_cast<ssize_t>(n) ||
        ::read(from_, &r, sizeof r) != sizeof r)
      return Result{};
    return r;
  }

private:
  static void Serve(int in, int out) {
    for (;;) {
      uint32_t n = 0;
      if (::read(in, &n, 4) != 4) return;
      std::string command(n, '\0');
      if (::read(in, command.data(), n) != static_cast<ssize_t>(n)) return;
      std::vector<char*> argv;
      for (size_t i = 0; i < n; i += std::strlen(command.data() + i) + 1)
        argv.push_back(command.data() + i);
      argv.push_back(nullptr);
      Result r;
      auto start = std::chrono::steady_clock::now();
      pid_t child = 0;
      if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        ::wait4(child, &status, 0, &usage);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        r.peak_kb = usage.ru_maxrss;
      }
      if (::write(out, &r, sizeof r) != sizeof r) return;
    }
  }
  int to_ = -1, from_ = -1;
};

void BM_CopyProcess(benchmark::State& state) {
  const int mb = static_cast<int>(state.range(0));
  const fs::path folder =
      fs::temp_directory_path() / ("furrowkin-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string in = (folder / "in.furrowkin").string();
  const std::string out = (folder / "out.furrowkin").string();
  std::string error;
  if (!engine::WriteFileAtomic(in, Bytes(mb), &error)) state.SkipWithError(error.c_str());
  long peak_kb = 0;
  for (auto _ : state) {
    Launcher::Result r = Launcher::Get().Run({FURROWKIN_SAVE_TOOL, "copy", in, out});
    if (!r.ok) {
      state.SkipWithError("furrowkin-save copy failed");
      break;
    }
    state.SetIterationTime(r.seconds);
    peak_kb = std::max(peak_kb, r.peak_kb);
  }
  state.counters["bytes"] = static_cast<double>(Bytes(mb).size());
  state.counters["peak_MiB"] = static_cast<double>(peak_kb) / 1024.0;
  fs::remove_all(folder);
}
BENCHMARK(BM_CopyProcess)
    ->Arg(1)
    ->Arg(10)
    ->Arg(32)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-record") == 0) {
    std::string error;
    if (!engine::WriteFileAtomic(argv[3], Bytes(std::atoi(argv[2])), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  Launcher::Get().Start();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
