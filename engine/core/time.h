#pragma once
// Frame time as the game sees it. The World advances it; everything else
// reads it.

#include <cstdint>

namespace engine {

class Time {
public:
  // Seconds of the current frame, scaled by time_scale.
  static float DeltaTime() { return delta_time_; }
  static float UnscaledDeltaTime() { return unscaled_delta_time_; }
  // The physics step; inside FixedUpdate, DeltaTime() also reads this.
  static float FixedDeltaTime() { return fixed_delta_time_; }
  static void SetFixedDeltaTime(float seconds) { fixed_delta_time_ = seconds; }
  // Seconds since the start (scaled / unscaled).
  static double TimeSinceStart() { return time_; }
  static double UnscaledTime() { return unscaled_time_; }
  static uint64_t FrameCount() { return frame_count_; }
  static float TimeScale() { return time_scale_; }
  static void SetTimeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
  // Frames per second the main loop aims for (0 = as fast as it can).
  static int TargetFrameRate() { return target_frame_rate_; }
  static void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }
  // Game time stops while the game is paused; engine time never does.
  static bool GamePaused() { return game_paused_; }
  static void SetGamePaused(bool paused) { game_paused_ = paused; }
  static double GameTime() { return game_time_; }
  // The longest frame the loop accepts; a longer real frame is clamped.
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

private:
  friend class World;
  static inline float delta_time_ = 0.0f;
  static inline float unscaled_delta_time_ = 0.0f;
  static inline float fixed_delta_time_ = 0.02f;
  static inline double time_ = 0.0;
  static inline double unscaled_time_ = 0.0;
  static inline double game_time_ = 0.0;
  static inline uint64_t frame_count_ = 0;
  static inline float time_scale_ = 1.0f;
  static inline int target_frame_rate_ = 60;
  static inline bool game_paused_ = false;
};

} // namespace engine
