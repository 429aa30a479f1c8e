// What the bundled farm costs to draw, seen through its own camera: the
// draw calls (goal: under 100) and the frame time, as it stands and with
// 5,000 crop-sized objects of the farm's own crops added, each given as a
// ratio to the frame time of an empty scene (the same camera and sun, no
// objects) on the same device. Runs on the null device (the CPU side alone)
// and, when a GL context can be made, on the GL device.

#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "game/core/player_data.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace engine;

enum class Device { Null, Gl };

std::unique_ptr<RenderSystem> MakeRenderer(Device device) {
  if (device == Device::Null) return RenderSystem::CreateHeadless();
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  return RenderSystem::CreateWindowed(options);
}

void LoadContent() {
  static bool loaded = [] {
    SetDataFolder(std::filesystem::temp_directory_path() / "furrowkin-bench-farm");
    // Models are found in the content folder wherever the bench runs from.
    SetContentFolder(FURROWKIN_CONTENT_DIR);
    LogCapture quiet;
    AssetDatabase::Load(FURROWKIN_CONTENT_DIR);
    return true;
  }();
  (void)loaded;
}

// The farm with its camera settled behind the player.
void LoadFarm() {
  World::Get().Reset();
  Furrowkin::PlayerData::Unload();
  RenderSettings::Reset();
  LogCapture quiet;
  SceneManager::LoadSceneNow("farm");
  for (int i = 0; i < 30; ++i) World::Get().Frame(1.0f / 60.0f);
}

// The same view with nothing in it.
void LoadEmpty(const glm::vec3& eye, const glm::quat& look) {
  World::Get().Reset();
  RenderSettings::Reset();
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPositionAndRotation(eye, look);
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(mathf::Euler(50, -30, 0));
  sun->AddComponent<Light>();
}

// Crops over the fields in front of the camera: the farm's four kinds, in
// rows 0.8 m apart.
void AddCrops(int count) {
  struct Kind {
    const char* mesh;
    const char* material;
    glm::vec3 scale;
  };
  const Kind kinds[] = {{"meshes/bush.gltf", "materials/wheat", {0.5f, 0.9f, 0.5f}},
                        {"meshes/bush.gltf", "materials/cabbage", {0.5f, 0.4f, 0.5f}},
                        {"Sphere", "materials/pumpkin", {0.5f, 0.35f, 0.5f}},
                        {"meshes/blade.gltf", "materials/crop_leaf", {0.4f, 0.3f, 0.4f}}};
  int side = 1;
  while (side * side < count) ++side;
  for (int n = 0; n < count; ++n) {
    int x = n % side, z = n / side;
    const Kind& kind = kinds[(x / 6 + z / 6) % 4];
    GameObject* crop = GameObject::Create("Crop");
    crop->transform().SetPosition(
        {(x - side / 2) * 0.8f, kind.scale.y * 0.5f, (z - side / 3) * 0.8f});
    crop->transform().SetLocalScale(kind.scale);
    crop->AddComponent<MeshFilter>()->SetMesh(ModelLoader::LoadMesh(kind.mesh));
    auto* renderer = crop->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(AssetDatabase::Get<Material>(kind.material));
  }
}

// The processor time of every thread of the process (the GL driver's
// rasteriser threads too), in milliseconds: on a machine shared with other
// work it counts the frame's own work, where the wall clock also counts waiting.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct FrameCost {
  double wall_ms = 0.0, cpu_ms = 0.0;
};

FrameCost AverageFrame(RenderSystem& renderer, int frames) {
  renderer.RenderFrame(); // uploads
  auto start = std::chrono::steady_clock::now();
  double cpu_start = ProcessCpuMs();
  for (int i = 0; i < frames; ++i) renderer.RenderFrame();
  FrameCost cost;
  cost.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      frames;
  cost.cpu_ms = (ProcessCpuMs() - cpu_start) / frames;
  return cost;
}

void BM_Farm(benchmark::State& state, Device device) {
  LoadContent();
  std::unique_ptr<RenderSystem> renderer = MakeRenderer(device);
  if (!renderer) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return;
  }
  // The farm's camera pose, then the empty scene's time on this device.
  LoadFarm();
  Camera* camera = Camera::Main();
  if (!camera) {
    state.SkipWithError("the farm has no camera");
    return;
  }
  glm::vec3 eye = camera->transform().Position();
  glm::quat look = camera->transform().Rotation();
  const auto preset = GraphicsPreset(state.range(1));
  LoadEmpty(eye, look);
  RenderSettings::ApplyPreset(preset);
  FrameCost empty_before = AverageFrame(*renderer, 100);

  LoadFarm();
  RenderSettings::ApplyPreset(preset);
  AddCrops(int(state.range(0)));
  double total_ms = 0.0;
  renderer->RenderFrame();
  double cpu_start = ProcessCpuMs();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    renderer->RenderFrame();
    total_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  double farm_cpu_ms = (ProcessCpuMs() - cpu_start) / double(state.iterations());
  const FrameStats stats = renderer->Stats();
  // FURROWKIN_BENCH_SHOTS=DIR writes the frame measured, to look at.
  if (const char* dir = std::getenv("FURROWKIN_BENCH_SHOTS")) {
    renderer->RequestScreenshot(std::string(dir) + "/bench-" + std::to_string(state.range(0)) +
                                "-" + std::string(RenderSettings::PresetName(preset)) + ".png");
    renderer->RenderFrame();
  }
  // The empty scene again: a machine whose load changes meanwhile moves both.
  LoadEmpty(eye, look);
  RenderSettings::ApplyPreset(preset);
  FrameCost empty_after = AverageFrame(*renderer, 100);
  double empty_ms = (empty_before.wall_ms + empty_after.wall_ms) * 0.5;
  double empty_cpu_ms = (empty_before.cpu_ms + empty_after.cpu_ms) * 0.5;
  World::Get().Reset();

  double farm_ms = total_ms / double(state.iterations());
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draws"] = stats.shadow_draw_calls;
  state.counters["batches"] = stats.batches;
  state.counters["visible"] = stats.visible_renderers;
  state.counters["frame_ms"] = farm_ms;
  state.counters["empty_ms"] = empty_ms;
  state.counters["vs_empty"] = empty_ms > 0.0 ? farm_ms / empty_ms : 0.0;
  // The same ratio in processor time: steadier while other work shares the machine.
  state.counters["cpu_ms"] = farm_cpu_ms;
  state.counters["cpu_vs_empty"] = empty_cpu_ms > 0.0 ? farm_cpu_ms / empty_cpu_ms : 0.0;
  state.counters["triangles"] = double(stats.triangles);
  state.SetLabel(std::string(RenderSettings::PresetName(preset)));
}

// Where a farm frame goes on the GL device: each stage is finished before
// the next one starts (which loses the overlap a software rasteriser has
// between binning and drawing, so the stages add up to a little more than
// a plain frame).
void BM_FarmStages(benchmark::State& state) {
  LoadContent();
  std::unique_ptr<RenderSystem> renderer = MakeRenderer(Device::Gl);
  if (!renderer) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return;
  }
  LoadFarm();
  AddCrops(int(state.range(0)));
  RenderSettings::ApplyPreset(GraphicsPreset(state.range(1)));
  RenderSettings::profile_stages = true;
  renderer->RenderFrame();
  double stages[FrameStats::kStageCount] = {};
  for (auto _ : state) {
    renderer->RenderFrame();
    for (int i = 0; i < FrameStats::kStageCount; ++i) stages[i] += renderer->Stats().stage_ms[i];
  }
  RenderSettings::profile_stages = false;
  World::Get().Reset();
  for (int i = 0; i < FrameStats::kStageCount; ++i)
    state.counters[FrameStats::kStageNames[i]] = stages[i] / double(state.iterations());
}

// Arguments: crops added, graphics preset (0 low, 1 medium, 2 high).
BENCHMARK_CAPTURE(BM_Farm, null_device, Device::Null)
    ->ArgsProduct({{0, 5000}, {2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Farm, gl, Device::Gl)
    ->ArgsProduct({{0, 5000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarmStages)->ArgsProduct({{0, 5000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Headless by default: the offscreen driver has GL without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
