#include "engine/render/model_clips.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/gltf_read.h"

#include <filesystem>
#include <fmt/format.h>
#include <map>

namespace engine {
namespace {

#if FURROWKIN_HAS_TINYGLTF

// glTF's right-handed frame into the engine's: x mirrored.
glm::vec3 Mirror(glm::vec3 v) {
  return {-v.x, v.y, v.z};
}
glm::quat Mirror(glm::quat q) {
  return {q.w, q.x, -q.y, -q.z};
}

NodePose RestPose(const tinygltf::Node& node) {
  NodePose pose;
  if (node.translation.size() == 3)
    pose.translation =
        Mirror(glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    pose.rotation = Mirror(glm::quat(float(node.rotation[3]), float(node.rotation[0]),
                                     float(node.rotation[1]), float(node.rotation[2])));
  if (node.scale.size() == 3) pose.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
  return pose;
}

bool ReadClips(const tinygltf::Model& model, ClipSet& set, std::string* error) {
  // The nodes, parents before children (the scene's order, then the rest).
  std::vector<int> order, parent(model.nodes.size(), -1), placed(model.nodes.size(), -1);
  for (size_t i = 0; i < model.nodes.size(); ++i)
    for (int child : model.nodes[i].children)
      if (child >= 0 && size_t(child) < model.nodes.size()) parent[size_t(child)] = int(i);
  std::vector<int> stack;
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (parent[i] < 0) stack.push_back(int(i));
  while (!stack.empty()) {
    int n = stack.front();
    stack.erase(stack.begin());
    if (placed[size_t(n)] >= 0) continue;
    placed[size_t(n)] = int(order.size());
    order.push_back(n);
    for (int child : model.nodes[size_t(n)].children)
      if (child >= 0 && size_t(child) < model.nodes.size()) stack.push_back(child);
  }
  for (int n : order) {
    RigNode node;
    node.name = model.nodes[size_t(n)].name;
    node.parent = parent[size_t(n)] >= 0 ? placed[size_t(parent[size_t(n)])] : -1;
    node.rest = RestPose(model.nodes[size_t(n)]);
    set.nodes.push_back(std::move(node));
  }
  for (const auto& anim : model.animations) {
    AnimClip clip;
    clip.name = anim.name;
    for (const auto& ch : anim.channels) {
      if (ch.target_node < 0 || size_t(ch.target_node) >= model.nodes.size() ||
          placed[size_t(ch.target_node)] < 0)
        continue;
      ClipChannel out;
      int width = 3;
      if (ch.target_path == "translation") {
        out.path = ClipPath::Translation;
      } else if (ch.target_path == "rotation") {
        out.path = ClipPath::Rotation;
        width = 4;
      } else if (ch.target_path == "scale") {
        out.path = ClipPath::Scale;
      } else {
        continue; // morph weights: not played
      }
      if (ch.sampler < 0 || size_t(ch.sampler) >= anim.samplers.size()) {
        *error = fmt::format("animation \"{}\": a channel names no sampler", anim.name);
        return false;
      }
      const auto& sampler = anim.samplers[size_t(ch.sampler)];
      std::vector<float> values;
      if (!ReadGltfFloats(model, sampler.input, 1, out.times) ||
          !ReadGltfFloats(model, sampler.output, width, values)) {
        *error =
            fmt::format("animation \"{}\": a key accessor points outside its buffer", anim.name);
        return false;
      }
      size_t keys = out.times.size();
      bool cubic = sampler.interpolation == "CUBICSPLINE";
      if (values.size() != keys * size_t(width) * (cubic ? 3 : 1)) {
        *error = fmt::format("animation \"{}\": {} keys but {} values", anim.name, keys,
                             values.size() / size_t(width));
        return false;
      }
      for (size_t i = 1; i < keys; ++i)
        if (out.times[i] < out.times[i - 1]) {
          *error = fmt::format("animation \"{}\": key times go backward", anim.name);
          return false;
        }
      out.interpolation =
          sampler.interpolation == "STEP" ? ClipInterpolation::Step : ClipInterpolation::Linear;
      out.values.reserve(keys * size_t(width));
      for (size_t i = 0; i < keys; ++i) {
        const float* v = &values[(cubic ? i * 3 + 1 : i) * size_t(width)];
        if (width == 4) {
          glm::quat q = Mirror(glm::quat(v[3], v[0], v[1], v[2]));
          out.values.insert(out.values.end(), {q.x, q.y, q.z, q.w});
        } else if (out.path == ClipPath::Translation) {
          glm::vec3 t = Mirror(glm::vec3(v[0], v[1], v[2]));
          out.values.insert(out.values.end(), {t.x, t.y, t.z});
        } else {
          out.values.insert(out.values.end(), {v[0], v[1], v[2]});
        }
      }
      out.node = placed[size_t(ch.target_node)];
      clip.channels.push_back(std::move(out));
    }
    set.clips.push_back(std::move(clip));
  }
  set.Finish();
  return true;
}

#endif

} // namespace

std::shared_ptr<ClipSet> ModelClips::Read(const std::string& name, std::string* error) {
  std::filesystem::path file(name);
  if (file.is_relative()) file = ContentFolder() / file;
#if FURROWKIN_HAS_TINYGLTF
  tinygltf::Model model;
  if (!ReadGltfFile(file, model, error)) return nullptr;
  auto set = std::make_shared<ClipSet>();
  if (!ReadClips(model, *set, error)) return nullptr;
  if (set->clips.empty()) {
    *error = "the model has no animations";
    return nullptr;
  }
  return set;
#else
  (void)file;
  *error = "this build reads no glTF models";
  return nullptr;
#endif
}

std::shared_ptr<const ClipSet> ModelClips::Load(const std::string& name) {
  static auto* cache = new std::map<std::string, std::shared_ptr<const ClipSet>>();
  if (auto it = cache->find(name); it != cache->end()) return it->second;
  std::string error;
  std::shared_ptr<const ClipSet> set = Read(name, &error);
  if (!set) LogError(fmt::format("{}: {}", name, error));
  (*cache)[name] = set;
  return set;
}

} // namespace engine
