#pragma once
// Draws a figure's part where the clips of the figure's rig put one of its
// nodes: the Animator above the part plays the clips its rules choose from
// its named parameters (ClipPlayer), and the part moves as the node moves
// away from its rest pose, turning about the node's joint. The part's place
// is taken in the space of the Animator's child that holds it (the figure),
// so a figure moved as a whole (sunk while swimming) keeps its joints.

#include "engine/core/clip_player.h"
#include "engine/render/renderer.h"

#include <memory>
#include <string>

namespace engine {

class ClipMotion final : public ProceduralMotion {
public:
  // `rules` must outlive the motion (a figure kind's static rules).
  ClipMotion(std::shared_ptr<const ClipSet> clips, const std::string& node, const ClipRules& rules);

  // Gives `renderer` the motion of rig node `node` from the model `clips`;
  // false (with a log line) when the model or the node is missing, and the
  // part stays still.
  static bool Attach(Renderer& renderer, const std::string& clips, const std::string& node,
                     const ClipRules& rules);

  glm::mat4 Pose(const Renderer& renderer, const Animator* animator, double time) override;
  // The figure-space motion of the node for the animator's parameters at
  // `time` (identity without clips or node).
  glm::mat4 NodeMotion(const Animator& animator, double time) const;
  bool Valid() const { return clips_ && node_ >= 0; }

private:
  std::shared_ptr<const ClipSet> clips_;
  int node_ = -1;
  const ClipRules* rules_;
  bool placed_ = false;
  glm::mat4 local_{1.0f}, inverse_local_{1.0f};
};

} // namespace engine
