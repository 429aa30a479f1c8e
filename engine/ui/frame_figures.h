#pragma once
// The frame's figures for a player and a developer: F3 shows frames per
// second, the CPU time of a frame, draw calls, triangles and visible
// objects over the game; WriteStatsTo writes the same figures of every
// frame to a file (one comma-separated row per frame after a header row),
// for benchmarks of any run: a window, a screenshot or an input script.
//
// A frame's CPU time runs from the start of its input poll to the end of
// its drawing (the renderer's own part is also given apart); it leaves out
// the wait for the next frame, so it says what the frame cost, not the
// frame rate the game was paced to.

#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/render/frame_stats.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace engine {

struct FrameFigureRow {
  uint64_t frame = 0;
  double wall_ms = 0.0;   // from this frame's start to the next one's
  double cpu_ms = 0.0;    // the frame's updates and its drawing
  double render_ms = 0.0; // of which the drawing
  FrameStats stats;       // what the renderer counted
};

class FrameFigures final : public EngineSystem {
public:
  // The running system, or nullptr.
  static FrameFigures* Get();
  // Joins the World (a second Start replaces the first).
  static FrameFigures& Start();
  // Writes the last frame's row and leaves the World.
  static void Shutdown();

  FrameFigures();
  ~FrameFigures() override;
  FrameFigures(const FrameFigures&) = delete;
  FrameFigures& operator=(const FrameFigures&) = delete;

  // Before the input poll, so the frame's time includes it.
  int SystemOrder() const override { return -2000; }
  void BeginFrame() override;
  void EndFrame() override;
  void Render() override;

  // Starts writing one row per frame to `path` (replacing the file); false,
  // with a log line naming the file, when it cannot be written.
  bool WriteStatsTo(const std::string& path);

  // The on-screen figures (F3 toggles them).
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  static constexpr KeyCode kToggleKey = KeyCode::F3;

  // The last finished frame, and frames per second over the last half second.
  const FrameFigureRow& LastFrame() const { return last_; }
  double FramesPerSecond() const { return fps_; }
  // The overlay's text for the last finished frame.
  std::string Text() const;

private:
  using Clock = std::chrono::steady_clock;
  // Closes frame `frame_` whose next frame starts at `now`.
  void FinishFrame(Clock::time_point now);
  void CloseFile();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool visible_ = false;
  bool in_frame_ = false;
  uint64_t frame_ = 0;
  Clock::time_point frame_start_{};
  double update_ms_ = 0.0;
  FrameFigureRow last_;
  // Frame-rate window.
  Clock::time_point window_start_{};
  int window_frames_ = 0;
  double fps_ = 0.0;
};

} // namespace engine
