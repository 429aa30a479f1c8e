#pragma once
// Node animation: a model's rig (its named nodes with their rest transforms)
// and the clips that move them, as the model file stores them (translation,
// rotation and scale keys per node, each channel stepped or linear). A
// figure's parts each follow one node of the rig.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A node's local transform.
struct NodePose {
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  glm::mat4 Matrix() const;
  // `a` to `b` by `w` (0..1): positions and scales straight, turns the short way.
  static NodePose Blend(const NodePose& a, const NodePose& b, float w);
};

enum class ClipPath { Translation = 0, Rotation = 1, Scale = 2 };
enum class ClipInterpolation { Linear = 0, Step = 1 };

struct ClipChannel {
  int node = -1;
  ClipPath path = ClipPath::Translation;
  ClipInterpolation interpolation = ClipInterpolation::Linear;
  std::vector<float> times;  // ascending seconds
  std::vector<float> values; // 3 floats a key, 4 (x, y, z, w) for rotations
};

struct AnimClip {
  std::string name;
  float duration = 0.0f; // the last key's time
  std::vector<ClipChannel> channels;
  // Per node of the rig: the channel indices moving its translation,
  // rotation and scale, -1 where none (filled by ClipSet::Finish).
  std::vector<std::array<int, 3>> node_channels;

  // Node `node`'s pose at `time` seconds (clamped to the keys), `rest` where
  // the clip does not move it.
  NodePose Sample(int node, float time, const NodePose& rest) const;
};

struct RigNode {
  std::string name;
  int parent = -1;
  NodePose rest;
};

class ClipSet {
public:
  std::vector<RigNode> nodes; // parents before children
  std::vector<AnimClip> clips;

  int FindNode(std::string_view name) const;
  int FindClip(std::string_view name) const;
  // Indexes the clips' channels by node and works out the rest matrices;
  // call once the nodes and clips are in.
  void Finish();
  // The inverse of node `node`'s rest transform in the rig's space.
  const glm::mat4& InverseRestWorld(int node) const { return inverse_rest_world_[node]; }

private:
  std::vector<glm::mat4> inverse_rest_world_;
};

} // namespace engine
