#pragma once
// The physics layers the game refers to by name. Every object sits on one
// layer (0..31); queries and the collision matrix work on 32-bit masks with
// bit n standing for layer n. The other layers are free for content.

namespace engine {

struct Layers {
  static constexpr int kDefault = 0;        // ordinary obstacles
  static constexpr int kWater = 4;          // water surfaces
  static constexpr int kFloor = 9;          // walkable ground
  static constexpr int kWaterObstacle = 14; // blocks creatures at the shore, not the player
  static constexpr int kCount = 32;
  // A mask with every layer's bit set.
  static constexpr int kAllLayers = -1;
};

} // namespace engine
