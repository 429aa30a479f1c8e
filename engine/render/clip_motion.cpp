#include "engine/render/clip_motion.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/model_clips.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

ClipMotion::ClipMotion(std::shared_ptr<const ClipSet> clips, const std::string& node,
                       const ClipRules& rules)
    : clips_(std::move(clips)), rules_(&rules) {
  if (clips_) node_ = clips_->FindNode(node);
}

bool ClipMotion::Attach(Renderer& renderer, const std::string& clips, const std::string& node,
                        const ClipRules& rules) {
  auto motion = std::make_shared<ClipMotion>(ModelClips::Load(clips), node, rules);
  if (!motion->Valid()) {
    LogWarning(renderer.gameObject().name() + ": " + clips + " has no node " + node +
               "; the part stays still");
    return false;
  }
  renderer.SetMotion(std::move(motion));
  return true;
}

glm::mat4 ClipMotion::NodeMotion(const Animator& animator, double time) const {
  if (!Valid()) return glm::mat4(1.0f);
  const ClipBlend& blend = animator.Clips().Update(animator, *rules_, *clips_, time);
  // The node's place now: its own pose under its parents'.
  glm::mat4 world(1.0f);
  int chain[16];
  int depth = 0;
  for (int n = node_; n >= 0 && depth < 16; n = clips_->nodes[size_t(n)].parent) chain[depth++] = n;
  while (depth > 0) world *= blend.Sample(*clips_, chain[--depth]).Matrix();
  return world * clips_->InverseRestWorld(node_);
}

glm::mat4 ClipMotion::Pose(const Renderer& renderer, const Animator* animator, double time) {
  if (!animator || !Valid()) return glm::mat4(1.0f);
  if (!placed_) {
    // The figure: the Animator's child that holds the part (or the Animator's
    // own object when the part is it or sits right under it).
    const Transform* figure = &renderer.transform();
    while (figure->Parent() && figure->Parent() != &animator->transform())
      figure = figure->Parent();
    if (!figure->Parent()) figure = &animator->transform();
    glm::mat4 root =
        animator->transform().LocalToWorldMatrix() *
        glm::translate(glm::mat4(1.0f),
                       figure == &renderer.transform() ? glm::vec3(0.0f) : figure->LocalPosition());
    local_ = glm::inverse(root) * renderer.transform().LocalToWorldMatrix();
    inverse_local_ = glm::inverse(local_);
    placed_ = true;
  }
  return inverse_local_ * NodeMotion(*animator, time) * local_;
}

} // namespace engine
