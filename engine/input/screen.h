#pragma once
// The size of the game's view in pixels. The render window keeps it current;
// without a window (headless runs, tests) it stays at the default 1280x720.
// Screen coordinates throughout the engine have their origin at the
// bottom-left corner with y growing upward (mouse, touches, camera
// projections all agree).

namespace engine {

class Screen {
public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

} // namespace engine
