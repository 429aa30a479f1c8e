// The furrowkin program: the game in a window, or the same game headless on
// a virtual clock for scripted runs, plus a content check.
//
//   furrowkin                          a 1280x720 window on the first scene of the build
//   furrowkin --scene farm             straight into a scene
//   furrowkin --screenshot f.png --frames 120
//   furrowkin --headless --input play.txt --seed 7 --save test
//
// Runs that must repeat (headless, scripted or for a screenshot) step a fixed
// 1/60 s per frame and read a virtual wall clock; a played game runs on real
// time, paced to the game's target frame rate.

#include "engine/audio/audio_system.h"
#include "engine/content/asset_database.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/i18n/language.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/nav/nav_mesh.h"
#include "engine/net/web_backend.h"
#include "engine/net/web_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/graphics_options.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/ui/frame_figures.h"
#include "engine/ui/ui_system.h"
#include "game/core/the_game.h"
#include "game/data/content_check.h"
#include "game/ui/desktop_host_panel.h"
#include "window_script_backend.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

struct Options {
  bool headless = false;
  std::string scene;
  int frames = -1;
  uint64_t seed = 0;
  bool seed_given = false;
  std::string data_dir;
  std::string content_dir;
  std::string language;
  std::string save;
  bool check_content = false;
  Furrowkin::ContentCheckOptions check;
  bool touch = false;
  std::string screenshot;
  std::string input;
  std::string record;
  int width = 1280;
  int height = 720;
  std::string graphics;
  std::optional<float> render_scale;
  std::string stats;
  bool profile_stages = false;

  // Fixed frame time and a virtual wall clock: the run can be repeated.
  bool Repeatable() const { return headless || !input.empty() || !screenshot.empty(); }
};

constexpr float kFixedDelta = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
constexpr int kDefaultScreenshotFrames = 120;

// Every problem of the content, one line each; 1 when there is any (an
// unknown field is most often a misspelt one, so warnings count too).
int CheckContent(const Furrowkin::ContentCheckOptions& options) {
  std::vector<engine::ContentProblem> problems =
      Furrowkin::CheckContent(engine::ContentFolder(), options);
  for (const engine::ContentProblem& p : problems)
    std::printf("%s%s\n", p.warning ? "warning: " : "", p.ToString().c_str());
  if (problems.empty()) {
    std::printf("content ok: %s\n", engine::ContentFolder().string().c_str());
    return 0;
  }
  std::printf("%zu content problem(s)\n", problems.size());
  return 1;
}

// Every game run logs to a file in the state folder too, so that a player can
// attach the last runs' logs to a bug report.
void StartRunLog(int argc, char** argv) {
  std::string header = "furrowkin " + engine::ApplicationVersion() + ", content " +
                       engine::ContentFolder().string() + ", data " +
                       engine::DataFolder().string() + ", run as:";
  for (int i = 0; i < argc; ++i) header.append(" ").append(argv[i]);
  engine::StartLogFile(engine::StateFolder(), "furrowkin", header);
}

std::string FirstScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  return engine::SceneManager::SceneNameAt(0);
}

// The engine systems of a run, started in dependency order and stopped in
// the reverse one: the window first (input and the UI need its video
// subsystem), the host bridge last.
class Engine {
public:
  // False (with a log line) when a needed piece cannot start.
  bool Start(const Options& options, const engine::InputScript* script) {
    engine::World& world = engine::World::Get();
    if (options.Repeatable())
      engine::WallClock::SetVirtual(engine::WallClock::DefaultVirtualStart());

    if (options.headless) {
      render_ = engine::RenderSystem::CreateHeadless();
    } else {
      engine::WindowOptions window;
      window.width = options.width;
      window.height = options.height;
      window.resizable = true;
      window.vsync = !options.Repeatable();
      // The options screen's choice; scripted and screenshot runs keep the
      // window size they were given.
      window.fullscreen = !options.Repeatable() && engine::Prefs::GetInt("fullscreen", 0) != 0;
      render_ = engine::RenderSystem::CreateWindowed(window);
      if (!render_) {
        engine::LogError("No window could be opened; run with --headless to play without one");
        return false;
      }
    }
    world.AddSystem(render_.get());
    std::optional<engine::GraphicsPreset> preset;
    if (!options.graphics.empty()) preset = engine::RenderSettings::ParsePreset(options.graphics);
    engine::GraphicsOptions::Apply(render_->device(), preset, options.render_scale);
    engine::RenderSettings::profile_stages = options.profile_stages;

    std::unique_ptr<engine::InputBackend> backend;
    if (script) {
      if (options.headless)
        backend = std::make_unique<engine::ScriptedInputBackend>(*script);
      else
        backend = std::make_unique<furrowkin_app::WindowScriptBackend>(*script);
    } else if (options.headless) {
      backend = std::make_unique<engine::ScriptedInputBackend>(engine::InputScript());
    } else {
      backend = std::make_unique<engine::SdlInputBackend>();
    }
    input_ = std::make_unique<engine::InputSystem>(std::move(backend));
    if (!options.record.empty() && !input_->StartRecording(options.record)) {
      engine::LogError("Could not write the input recording \"" + options.record + "\"");
      return false;
    }
    world.AddSystem(input_.get());

    physics_ = std::make_unique<engine::PhysicsWorld>();
    world.AddSystem(physics_.get());
    navmesh_ = std::make_unique<engine::NavMesh>(physics_.get());
    navmesh_->MakeCurrent();
    world.AddSystem(navmesh_.get());

    engine::AudioSystem::Start(options.headless ? engine::AudioBackend::Null
                                                : engine::AudioBackend::Auto);
    engine::UISystem::Start();
    engine::FrameFigures& figures = engine::FrameFigures::Start();
    if (!options.stats.empty() && !figures.WriteStatsTo(options.stats)) return false;
    engine::WebSystem::Start();
    // The stand-in host shows its placeholder ads, pages and questions on
    // the game's own screens.
    auto host = std::make_unique<engine::DesktopHost>();
    host->SetUi(&host_panel_);
    engine::HostBridge::Start(std::move(host));
    started_ = true;
    return true;
  }

  void Stop() {
    engine::World& world = engine::World::Get();
    // The last frame's figures, while the renderer that counted them stands.
    engine::FrameFigures::Shutdown();
    // Every object goes while the systems it registered with still stand.
    world.Reset();
    if (started_) {
      engine::HostBridge::Shutdown();
      engine::WebSystem::Shutdown();
      engine::UISystem::Shutdown();
      engine::AudioSystem::Shutdown();
    }
    Remove(navmesh_);
    Remove(physics_);
    Remove(input_);
    Remove(render_);
    started_ = false;
  }

  ~Engine() { Stop(); }

  engine::RenderSystem* render() { return render_.get(); }
  engine::InputSystem* input() { return input_.get(); }

private:
  template <typename T> void Remove(std::unique_ptr<T>& system) {
    if (!system) return;
    engine::World::Get().RemoveSystem(system.get());
    system.reset();
  }

  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<engine::InputSystem> input_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NavMesh> navmesh_;
  Furrowkin::DesktopHostPanel host_panel_;
  bool started_ = false;
};

bool QuitRequested() {
  engine::HostBridge* host = engine::HostBridge::Get();
  return engine::Input::QuitRequested() || (host && host->QuitRequested());
}

// The frames a script takes to play at the fixed frame time, its waits
// included, and one frame more for its last presses to be let go.
int ScriptFrames(const engine::InputScript& script) {
  double frames = 1.0;
  for (const engine::InputCommand& command : script.Commands()) {
    if (command.kind == engine::InputCommand::Kind::WaitFrames)
      frames += std::max(command.frames, 0);
    else if (command.kind == engine::InputCommand::Kind::WaitSeconds)
      frames += std::ceil(std::max(command.seconds, 0.0) / kFixedDelta - 1e-6);
  }
  return static_cast<int>(std::min(frames + 1.0, 1e9));
}

// How many frames to run: --frames, else as long as the script plays, else
// forever in a window.
std::optional<int> FrameLimit(const Options& options, const engine::InputScript* script) {
  if (options.frames >= 0) return options.frames;
  if (script) return ScriptFrames(*script);
  if (!options.screenshot.empty()) return kDefaultScreenshotFrames;
  if (options.headless) return kDefaultHeadlessFrames;
  return std::nullopt;
}

int Run(const Options& options) {
  if (!options.screenshot.empty() && options.headless) {
    engine::LogError("--screenshot needs a window (the headless renderer has no pixels)");
    return 1;
  }
  std::optional<engine::InputScript> script;
  if (!options.input.empty()) {
    script = engine::InputScript::Load(options.input);
    // A file that cannot be read at all is an error; bad lines are skipped.
    if (script->Commands().empty() && !script->Errors().empty()) return 1;
  }
  const engine::InputScript* played = script ? &*script : nullptr;
  Engine systems;
  if (!systems.Start(options, played)) return 1;
  if (!engine::SceneManager::LoadSceneNow(FirstScene(options))) return 1;

  engine::World& world = engine::World::Get();
  std::optional<int> limit = FrameLimit(options, played);
  auto last = std::chrono::steady_clock::now();

  for (int frame = 0;; ++frame) {
    if (limit && frame >= *limit) break;
    bool last_frame = limit && frame == *limit - 1;
    if (last_frame && !options.screenshot.empty())
      systems.render()->RequestScreenshot(options.screenshot);

    float delta = kFixedDelta;
    if (!options.Repeatable()) {
      auto now = std::chrono::steady_clock::now();
      delta = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    world.Frame(delta);
    if (QuitRequested()) break;

    // A played game waits for its next frame; repeatable runs go flat out.
    int fps = engine::Time::TargetFrameRate();
    if (!options.Repeatable() && fps > 0) {
      auto next = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(next);
    }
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
  systems.Stop();
  return status;
}

} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Furrowkin: a farming and life-simulation game"};
  cli.set_version_flag("--version", "furrowkin " + engine::ApplicationVersion());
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
  bool allow_placeholders = false;
  cli.add_flag("--allow-placeholder-templates", allow_placeholders,
               "With --check-content: a definition may name an empty placeholder template "
               "(content still being made)");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
  cli.add_option("--input", options.input, "Play this input script (format: see README)");
  cli.add_option("--record", options.record, "Write the played input to this script file");
  cli.add_option("--language", options.language,
                 "Speak this language (en, zh_CN), kept as the player's choice");
  cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", options.height, "Window height in pixels")
      ->check(CLI::Range(64, 16384));
  cli.add_option("--graphics", options.graphics,
                 "Graphics preset for this run: low, medium or high (the options keep the "
                 "player's own)")
      ->check(CLI::IsMember({"low", "medium", "high"}, CLI::ignore_case));
  cli.add_option("--render-scale", options.render_scale,
                 "Draw the 3D view at this fraction of the window's size, for this run")
      ->check(CLI::Range(0.25f, 1.0f));
  cli.add_option("--stats", options.stats,
                 "Write the figures of every frame to this file (CSV, one row per frame)");
  cli.add_flag("--profile-stages", options.profile_stages,
               "Time each stage of the drawing (into --stats; slows the frame)");
  CLI11_PARSE(cli, argc, argv);
  // Every shipped template is filled, so an empty placeholder is a mistake.
  options.check.require_filled_templates = !allow_placeholders;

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
  // --touch makes a desktop behave like the phone; a phone stays a phone.
  Furrowkin::TheGame::SetMobile(Furrowkin::WebGLTool::isMobile() || options.touch);

  if (options.check_content) return CheckContent(options.check);

  StartRunLog(argc, argv);
  // The player's language: the one kept in the preferences, else the
  // system's (English when the game has none of its languages).
  if (options.language.empty() || !engine::Language::Set(options.language))
    engine::Language::ChooseAtStart();
  engine::AssetDatabase::EnsureLoaded();
  return Run(options);
}
