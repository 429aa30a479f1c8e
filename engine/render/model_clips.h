#pragma once
// The rig and animation clips a glTF model stores ("meshes/animals/cow_motion.gltf"):
// every node with its rest transform and every animation's translation,
// rotation and scale channels (LINEAR or STEP samplers; a CUBICSPLINE one
// plays its keys linearly), mirrored into the engine's left-handed frame as
// the meshes are. Each name is read once; a file that cannot be read gives
// nullptr and one log line.

#include "engine/core/anim_clip.h"

#include <memory>
#include <string>

namespace engine {

class ModelClips {
public:
  static std::shared_ptr<const ClipSet> Load(const std::string& name);
  // Reads `name` afresh without keeping or logging it (nullptr and the
  // reason in `error` when it cannot be used).
  static std::shared_ptr<ClipSet> Read(const std::string& name, std::string* error);
};

} // namespace engine
