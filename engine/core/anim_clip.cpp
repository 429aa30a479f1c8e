#include "engine/core/anim_clip.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

glm::mat4 NodePose::Matrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

NodePose NodePose::Blend(const NodePose& a, const NodePose& b, float w) {
  if (w <= 0.0f) return a;
  if (w >= 1.0f) return b;
  NodePose out;
  out.translation = glm::mix(a.translation, b.translation, w);
  out.scale = glm::mix(a.scale, b.scale, w);
  glm::quat to = glm::dot(a.rotation, b.rotation) < 0.0f ? -b.rotation : b.rotation;
  out.rotation = glm::normalize(glm::slerp(a.rotation, to, w));
  return out;
}

namespace {

// The channel's value at `time`: between the two keys around it.
void SampleChannel(const ClipChannel& c, float time, float* out, int width) {
  const auto& t = c.times;
  if (t.empty()) return;
  auto key = [&](size_t i, int k) { return c.values[i * size_t(width) + size_t(k)]; };
  if (time <= t.front() || t.size() == 1) {
    for (int k = 0; k < width; ++k) out[k] = key(0, k);
    return;
  }
  if (time >= t.back()) {
    for (int k = 0; k < width; ++k) out[k] = key(t.size() - 1, k);
    return;
  }
  size_t hi = size_t(std::upper_bound(t.begin(), t.end(), time) - t.begin());
  size_t lo = hi - 1;
  if (c.interpolation == ClipInterpolation::Step) {
    for (int k = 0; k < width; ++k) out[k] = key(lo, k);
    return;
  }
  float u = (time - t[lo]) / std::max(t[hi] - t[lo], 1e-6f);
  if (width == 4) {
    glm::quat a(key(lo, 3), key(lo, 0), key(lo, 1), key(lo, 2));
    glm::quat b(key(hi, 3), key(hi, 0), key(hi, 1), key(hi, 2));
    if (glm::dot(a, b) < 0.0f) b = -b;
    glm::quat q = glm::normalize(glm::slerp(a, b, u));
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    return;
  }
  for (int k = 0; k < width; ++k) out[k] = key(lo, k) + (key(hi, k) - key(lo, k)) * u;
}

} // namespace

NodePose AnimClip::Sample(int node, float time, const NodePose& rest) const {
  NodePose pose = rest;
  if (node < 0 || node >= int(node_channels.size())) return pose;
  const auto& ch = node_channels[size_t(node)];
  if (ch[0] >= 0) SampleChannel(channels[size_t(ch[0])], time, &pose.translation.x, 3);
  if (ch[1] >= 0) {
    float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    SampleChannel(channels[size_t(ch[1])], time, q, 4);
    pose.rotation = glm::quat(q[3], q[0], q[1], q[2]);
  }
  if (ch[2] >= 0) SampleChannel(channels[size_t(ch[2])], time, &pose.scale.x, 3);
  return pose;
}

int ClipSet::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return int(i);
  return -1;
}

int ClipSet::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return int(i);
  return -1;
}

void ClipSet::Finish() {
  std::vector<glm::mat4> world(nodes.size(), glm::mat4(1.0f));
  inverse_rest_world_.assign(nodes.size(), glm::mat4(1.0f));
  for (size_t i = 0; i < nodes.size(); ++i) {
    int parent = nodes[i].parent;
    world[i] = (parent >= 0 && size_t(parent) < i ? world[size_t(parent)] : glm::mat4(1.0f)) *
               nodes[i].rest.Matrix();
    inverse_rest_world_[i] = glm::inverse(world[i]);
  }
  for (AnimClip& clip : clips) {
    clip.node_channels.assign(nodes.size(), {-1, -1, -1});
    clip.duration = 0.0f;
    for (size_t c = 0; c < clip.channels.size(); ++c) {
      const ClipChannel& ch = clip.channels[c];
      if (ch.node < 0 || ch.node >= int(nodes.size())) continue;
      clip.node_channels[size_t(ch.node)][size_t(ch.path)] = int(c);
      if (!ch.times.empty()) clip.duration = std::max(clip.duration, ch.times.back());
    }
  }
}

} // namespace engine
