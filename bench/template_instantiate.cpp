// How fast templates become objects: a ten-object template (a root, three
// posts with a lamp each and three loose parts) instantiated over and over, and
// the same tree copied from a live object; and a scene start.

#include "engine/content/asset_database.h"
#include "engine/content/blueprint.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The field names double as the JSON keys in the templates below. The post lamps set brightness
// and label there; the lamp on the gate sets nothing and keeps these defaults.
class BenchLamp : public engine::Component {
public:
  float brightness = 1.0f;
  glm::vec4 color{1.0f};
  std::string label;
  FK_REFLECT(BenchLamp)
  FK_FIELD(brightness)
  FK_FIELD(color)
  FK_FIELD(label)
  FK_REFLECT_END
};

class BenchFence : public engine::Component {
public:
  float height = 1.0f;
  glm::vec3 sway{0.0f};
  // The template fills these handles from text: "A" names a child of the root, and "A/Lamp" the
  // lamp below it. Renaming a node in the JSON means changing these references too.
  std::vector<engine::Handle<engine::GameObject>> posts;
  engine::Handle<BenchLamp> first_lamp;
  void Update() override {}
  FK_REFLECT(BenchFence)
  FK_FIELD(height)
  FK_FIELD(sway)
  FK_FIELD(posts)
  FK_FIELD(first_lamp)
  FK_REFLECT_END
};

// The templates name their components by type string, so both classes have to be registered before
// LoadFence runs.
FK_COMPONENT(BenchLamp)
FK_COMPONENT(BenchFence)

const char* kFence = R"({
  "type": "Template",
  "root": {
    "name": "Fence",
    "components": [{"type": "BenchFence", "height": 2, "sway": [0, 1, 0],
                    "posts": ["A", "B", "C"], "first_lamp": "A/Lamp"}],
    "children": [
      {"name": "A", "position": [0, 0, 0], "children": [{"template": "templates/lamp"}]},
      {"name": "B", "position": [1, 0, 0], "children": [{"template": "templates/lamp"}]},
      {"name": "C", "position": [2, 0, 0], "children": [{"template": "templates/lamp"}]},
      {"name": "Rail", "scale": [3, 0.1, 0.1]},
      {"name": "Gate", "position": [1.5, 0, 0], "components": [{"type": "BenchLamp"}]},
      {"name": "Latch", "position": [1.6, 0.5, 0]}
    ]
  }
})";

// Each post pulls this in by its path without the extension. The root must keep the name "Lamp",
// because the fence refers to "A/Lamp". The fence then has ten objects: the root, three posts,
// three lamps and three loose parts.
const char* kLamp = R"({
  "type": "Template",
  "root": {
    "name": "Lamp", "position": [0, 1, 0],
    "components": [{"type": "BenchLamp", "brightness": 3, "label": "post lamp"}]
  }
})";

// Writes the templates and a scene to a temporary folder, loads them into the asset database and
// deletes the folder. The static initialiser makes this happen once, however many benchmarks ask.
const engine::Template* LoadFence() {
  static const engine::Template* fence = [] {
    // The process id keeps two runs at the same time from writing to, or deleting, each other's
    // folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("furrowkin-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "templates");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before Load reads them.
    std::ofstream(folder / "templates" / "fence.json") << kFence;
    std::ofstream(folder / "templates" / "lamp.json") << kLamp;
    // A yard of a hundred fences: a thousand objects for the scene start.
    std::string yard = R"({"type": "Scene", "objects": [)";
    // Places the fences ten to a row, 4 apart: number 37 gets position [28, 0, 12]. The comma goes
    // in front of every entry but the first, as JSON allows no trailing one.
    for (int i = 0; i < 100; ++i)
      yard += std::string(i ? "," : "") + R"({"template": "templates/fence", "name": "Fence )" +
              std::to_string(i) + R"(", "position": [)" + std::to_string(i % 10 * 4) + ", 0, " +
              std::to_string(i / 10 * 4) + "]}";
    yard += "]}";
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "yard.json") << yard;
    std::ofstream(folder / "build.json") << R"({"scenes": ["scenes/yard"]})";
    engine::AssetDatabase::Load(folder);
    // The lookup below and the later scene loads happen with the files gone, so they depend on
    // Load having read everything it needs.
    std::filesystem::remove_all(folder);
    return engine::AssetDatabase::Get<engine::Template>("templates/fence");
  }();
  return fence;
}

constexpr int kBatch = 200; // instances between clean-ups

void BM_TemplateInstantiate(benchmark::State& state) {
  const engine::Template* fence = LoadFence();
  engine::World& world = engine::World::Get();
  world.Reset();
  // Taken from the blueprint, so the rate counts objects rather than whole fences and follows any
  // change to the template.
  const auto objects_per_instance = static_cast<int64_t>(fence->blueprint().nodes().size());
  int64_t made = 0;
  int in_batch = 0;
  for (auto _ : state) {
    engine::GameObject* root = fence->Instantiate(glm::vec3(static_cast<float>(in_batch), 0, 0));
    benchmark::DoNotOptimize(root);
    made += objects_per_instance;
    // Emptying the world every 200 instances stops it growing with the iteration count, which
    // would make later passes differ from early ones. The timer is paused meanwhile.
    if (++in_batch == kBatch) {
      state.PauseTiming();
      world.Reset();
      in_batch = 0;
      state.ResumeTiming();
    }
  }
  // kIsRate divides the total by the measured time, giving objects per second.
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
  world.Reset();
}
BENCHMARK(BM_TemplateInstantiate);

void BM_CopyLiveObject(benchmark::State& state) {
  const engine::Template* fence = LoadFence();
  engine::World& world = engine::World::Get();
  world.Reset();
  engine::GameObject* original = fence->Instantiate();
  const auto objects_per_instance = static_cast<int64_t>(fence->blueprint().nodes().size());
  int64_t made = 0;
  int in_batch = 0;
  for (auto _ : state) {
    // glm::quat takes w first, so this is the identity rotation.
    engine::GameObject* copy =
        engine::GameObject::Instantiate(*original, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(copy);
    made += objects_per_instance;
    if (++in_batch == kBatch) {
      state.PauseTiming();
      world.Reset();
      // The reset destroyed the original along with its copies, so a new one is needed before the
      // next pass reads through the pointer.
      original = fence->Instantiate();
      in_batch = 0;
      state.ResumeTiming();
    }
  }
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
  world.Reset();
}
BENCHMARK(BM_CopyLiveObject);

// Tearing down the last scene and starting a thousand-object one.
void BM_SceneStart(benchmark::State& state) {
  // Called for its side effect: it puts the "yard" scene into the asset database.
  LoadFence();
  engine::World::Get().Reset();
  // The first pass starts from an empty world; each later one also pays for removing the previous
  // hundred fences.
  for (auto _ : state) engine::SceneManager::LoadSceneNow("yard");
  // Read before the reset, while the last scene is still loaded.
  state.counters["objects"] = static_cast<double>(engine::World::Get().ObjectCount());
  engine::World::Get().Reset();
}
BENCHMARK(BM_SceneStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
