#include "engine/ui/frame_figures.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/immediate_gui.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>

namespace engine {
namespace {

FrameFigures* g_figures = nullptr;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

FrameFigures* FrameFigures::Get() {
  return g_figures;
}

FrameFigures& FrameFigures::Start() {
  Shutdown();
  g_figures = new FrameFigures();
  World::Get().AddSystem(g_figures);
  return *g_figures;
}

void FrameFigures::Shutdown() {
  if (!g_figures) return;
  World::Get().RemoveSystem(g_figures);
  delete g_figures;
  g_figures = nullptr;
}

FrameFigures::FrameFigures() = default;

FrameFigures::~FrameFigures() {
  if (in_frame_) FinishFrame(Clock::now());
  CloseFile();
}

bool FrameFigures::WriteStatsTo(const std::string& path) {
  CloseFile();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    LogError(
        fmt::format("{}: the frame figures cannot be written: {}", path, std::strerror(errno)));
    return false;
  }
  path_ = path;
  std::string header = "frame,wall_ms,cpu_ms,render_ms,draw_calls,shadow_draw_calls,triangles,"
                       "visible_objects,culled_objects,instances,batches";
  for (const char* stage : FrameStats::kStageNames) header += fmt::format(",{}_ms", stage);
  std::fprintf(file_, "%s\n", header.c_str());
  return true;
}

void FrameFigures::CloseFile() {
  if (!file_) return;
  if (std::fclose(file_) != 0)
    LogError(fmt::format("{}: the frame figures were not all written", path_));
  file_ = nullptr;
}

void FrameFigures::BeginFrame() {
  Clock::time_point now = Clock::now();
  if (in_frame_) FinishFrame(now);
  in_frame_ = true;
  frame_start_ = now;
  update_ms_ = 0.0;
}

void FrameFigures::EndFrame() {
  if (Input::GetKeyDown(kToggleKey)) visible_ = !visible_;
  if (!visible_) return;
  // A dark box under the text, at the top of the screen in the middle.
  constexpr float kWidth = 330.0f, kHeight = 96.0f, kMargin = 8.0f;
  UIRect box{(float(Screen::Width()) - kWidth) * 0.5f, float(Screen::Height()) - kHeight - kMargin,
             kWidth, kHeight};
  ImmediateGui::Box(box, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  TextStyle style;
  style.font_size = 15;
  style.wrap = false;
  UIRect text{box.x + 8.0f, box.y + 4.0f, box.width - 16.0f, box.height - 8.0f};
  ImmediateGui::Label(text, Text(), style);
}

void FrameFigures::Render() {
  // The renderer draws after this hook; its part is read when the frame closes.
  update_ms_ = Ms(Clock::now() - frame_start_);
}

void FrameFigures::FinishFrame(Clock::time_point now) {
  FrameFigureRow row;
  row.frame = frame_;
  row.wall_ms = Ms(now - frame_start_);
  if (RenderSystem* renderer = RenderSystem::Get()) row.stats = renderer->Stats();
  row.render_ms = row.stats.frame_ms;
  row.cpu_ms = update_ms_ + row.render_ms;
  last_ = row;
  ++frame_;

  if (window_frames_ == 0) window_start_ = frame_start_;
  ++window_frames_;
  double window_ms = Ms(now - window_start_);
  if (window_ms >= 500.0) {
    fps_ = window_frames_ * 1000.0 / window_ms;
    window_frames_ = 0;
  }

  if (!file_) return;
  const FrameStats& s = row.stats;
  std::string line =
      fmt::format("{},{:.3f},{:.3f},{:.3f},{},{},{},{},{},{},{}", row.frame, row.wall_ms,
                  row.cpu_ms, row.render_ms, s.draw_calls, s.shadow_draw_calls, s.triangles,
                  s.visible_renderers, s.culled_renderers, s.instances, s.batches);
  for (double ms : s.stage_ms) line += fmt::format(",{:.3f}", ms);
  std::fprintf(file_, "%s\n", line.c_str());
}

std::string FrameFigures::Text() const {
  const FrameStats& s = last_.stats;
  return fmt::format("{:.1f} fps   CPU {:.2f} ms (render {:.2f} ms)\n"
                     "draw calls {} (shadows {})\n"
                     "triangles {}\n"
                     "visible objects {} (culled {})",
                     fps_, last_.cpu_ms, last_.render_ms, s.draw_calls, s.shadow_draw_calls,
                     s.triangles, s.visible_renderers, s.culled_renderers);
}

} // namespace engine
