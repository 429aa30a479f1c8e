// Frame cost of a farm-sized field: 5,000 crop-sized objects of a few kinds
// over a ground plane, under a shadowing sun. Counts the draw calls (goal:
// under 100) and times the render call on the null device (the CPU side
// alone) and, when a GL context can be made, on the GL device.

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

struct Field {
  std::vector<std::shared_ptr<Material>> materials;

  explicit Field(int crops) {
    World::Get().Reset();
    RenderSettings::Reset();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 18, -30});
    cam->transform().LookAt({0, 0, 5});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(mathf::Euler(50, 30, 0));
    sun->AddComponent<Light>();

    auto ground = std::make_shared<Material>();
    ground->color = {0.45f, 0.6f, 0.35f, 1};
    materials.push_back(ground);
    Add(Primitives::Shared(PrimitiveType::Plane), {0, 0, 0}, glm::vec3(8.0f), ground.get());

    // Four kinds of crop (low-poly, as crop models are), two growth looks
    // each: eight batches.
    const std::shared_ptr<Mesh> shapes[] = {
        Primitives::MakeSphere(0.5f, 8, 6), Primitives::MakeCapsule(0.5f, 2.0f, 8, 3),
        Primitives::MakeCylinder(0.5f, 2.0f, 8), Primitives::Shared(PrimitiveType::Box)};
    for (int i = 0; i < 8; ++i) {
      auto m = std::make_shared<Material>();
      m->color = {0.2f + 0.1f * i, 0.7f, 0.2f, 1};
      materials.push_back(m);
    }
    int side = 1;
    while (side * side < crops) ++side;
    for (int n = 0; n < crops; ++n) {
      int x = n % side, z = n / side;
      int kind = (x / 4 + z / 4) % 8;
      Add(shapes[kind % 4], {(x - side / 2) * 0.9f, 0.25f, (z - side / 2) * 0.9f}, glm::vec3(0.35f),
          materials[1 + size_t(kind)].get());
    }
  }
  ~Field() { World::Get().Reset(); }

  static void Add(const std::shared_ptr<Mesh>& mesh, glm::vec3 pos, glm::vec3 scale, Material* m) {
    GameObject* go = GameObject::Create("Crop");
    go->transform().SetPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  }
};

void Report(benchmark::State& state, const RenderSystem& r) {
  const FrameStats& s = r.Stats();
  state.counters["draw_calls"] = s.draw_calls;
  state.counters["shadow_draws"] = s.shadow_draw_calls;
  state.counters["visible"] = s.visible_renderers;
  state.counters["triangles"] = double(s.triangles);
}

void BM_RenderNullDevice(benchmark::State& state) {
  Field field(int(state.range(0)));
  auto renderer = RenderSystem::CreateHeadless();
  for (auto _ : state) renderer->RenderFrame();
  Report(state, *renderer);
}
BENCHMARK(BM_RenderNullDevice)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RenderGl(benchmark::State& state) {
  Field field(int(state.range(0)));
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  auto renderer = RenderSystem::CreateWindowed(options);
  if (!renderer) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
    return;
  }
  renderer->RenderFrame(); // uploads
  for (auto _ : state) renderer->RenderFrame();
  Report(state, *renderer);
}
BENCHMARK(BM_RenderGl)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // Headless by default: the offscreen driver has GL without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
