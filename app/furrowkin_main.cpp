// The furrowkin program: the game in a window, or the same game headless on
// a virtual clock for scripted runs, plus a content check.

#include "engine/audio/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/net/web_backend.h"
#include "engine/net/web_system.h"
#include "game/core/player_data.h"
#include "game/core/the_game.h"
#include "game/data/content_check.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

struct Options {
  bool headless = false;
  std::string scene;
  int frames = -1;
  uint64_t seed = 0;
  bool seed_given = false;
  std::string data_dir;
  std::string content_dir;
  std::string save;
  bool check_content = false;
  bool touch = false;
};

// Every problem of the content, one line each; 1 when there is any (an
// unknown field is most often a misspelt one, so warnings count too).
int CheckContent() {
  std::vector<engine::ContentProblem> problems = Furrowkin::CheckContent(engine::ContentFolder());
  for (const engine::ContentProblem& p : problems)
    std::printf("%s%s\n", p.warning ? "warning: " : "", p.ToString().c_str());
  if (problems.empty()) {
    std::printf("content ok: %s\n", engine::ContentFolder().string().c_str());
    return 0;
  }
  std::printf("%zu content problem(s)\n", problems.size());
  return 1;
}

std::string FirstScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  return engine::SceneManager::SceneNameAt(0);
}

// The headless game: null back ends, a fixed delta per frame, no sleeping,
// so the same run twice gives the same result.
int RunHeadless(const Options& options) {
  engine::WallClock::SetVirtual(engine::WallClock::DefaultVirtualStart());
  engine::AudioSystem::Start(engine::AudioBackend::Null);
  engine::WebSystem::Start();
  engine::HostBridge::Start(std::make_unique<engine::DesktopHost>());

  std::string scene = FirstScene(options);
  if (!engine::SceneManager::LoadSceneNow(scene)) return 1;

  const float delta = 1.0f / 60.0f;
  int frames = options.frames < 0 ? 600 : options.frames;
  engine::World& world = engine::World::Get();
  for (int i = 0; i < frames; ++i) {
    world.Frame(delta);
    if (engine::HostBridge::Get() && engine::HostBridge::Get()->QuitRequested()) break;
  }

  int status = 0;
  if (!options.save.empty()) {
    Furrowkin::TheGame* game = Furrowkin::TheGame::Find();
    bool saved = game ? game->Save(options.save) : false;
    if (!saved) {
      engine::LogError("Could not save \"" + options.save + "\"");
      status = 1;
    }
  }
  world.Reset();
  engine::HostBridge::Shutdown();
  engine::WebSystem::Shutdown();
  engine::AudioSystem::Shutdown();
  return status;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Furrowkin: a farming and life-simulation game"};
  Options options;
  cli.add_flag("--headless", options.headless, "Run without a window on a virtual clock");
  cli.add_option("--scene", options.scene, "Start this scene directly");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit");
  cli.add_option("--seed", options.seed, "Seed of the shared random generator")
      ->each([&](const std::string&) { options.seed_given = true; });
  cli.add_option("--data-dir", options.data_dir, "Folder for saves and preferences");
  cli.add_option("--content", options.content_dir, "Content folder to play");
  cli.add_option("--save", options.save, "After the last frame, save under this name");
  cli.add_flag("--touch", options.touch, "Behave like a touch device (phone controls and UI)");
  cli.add_flag("--check-content", options.check_content,
               "Check every content file and print each problem");
  CLI11_PARSE(cli, argc, argv);

  if (!options.data_dir.empty()) engine::SetDataFolder(options.data_dir);
  if (!options.content_dir.empty()) engine::SetContentFolder(options.content_dir);
  // Without --seed every run draws fresh numbers: new identifiers must never
  // repeat those of an earlier run, or a new entry could overwrite a saved one.
  if (options.seed_given) {
    engine::Random::Seed(options.seed);
  } else {
    std::random_device entropy;
    engine::Random::Seed((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
  }
  Furrowkin::TheGame::SetMobile(options.touch);

  if (options.check_content) return CheckContent();

  engine::AssetDatabase::EnsureLoaded();
  // The window arrives with the renderer; until then every run is headless.
  return RunHeadless(options);
}
