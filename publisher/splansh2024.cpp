/*
 * Chooses at start between a delayed policy overlay and hiding itself, by a static flag that
 * outlives the scene.
 */
#include "publisher/splansh2024.h"

#include "engine/core/game_object.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "publisher/my_helper.h"

#include <cstdlib>

FK_COMPONENT(Splansh2024)
FK_METHOD(Splansh2024, policyShow)

void Splansh2024::Start() {
  // Only the variable's presence counts; even an empty value keeps the log.
  if (!std::getenv("FURROWKIN_LOG")) engine::SetLogEnabled(false);
  if (!isNoFirst) {
    // Set before the delay runs out, so a splash left early still counts as the first.
    isNoFirst = true;
    Invoke("policyShow", kPolicyDelay);
  } else {
    gameObject().SetActive(false);
  }
}

void Splansh2024::policyShow() {
  if (engine::Transform* policy = MyHelper::FindChild(&transform(), "policy"))
    policy->gameObject().SetActive(true);
  else
    engine::LogWarning("The splash " + gameObject().name() + " has no child \"policy\"");
}
