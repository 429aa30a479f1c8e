/*
 * Leads from the first screen to the policy scene, and from there onward once the player agrees.
 */
#include "publisher/vivo_start.h"

#include "engine/content/scene_manager.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

FK_COMPONENT(VivoStart)
FK_METHOD(VivoStart, LoadPolicy)
FK_METHOD(VivoStart, Agree)
FK_METHOD(VivoStart, Refuse)

void VivoStart::Start() {
  // Any other index starts no timer, so the component can sit on the policy screen without
  // reopening it.
  if (m_index == 0) Invoke("LoadPolicy", kPolicyDelay);
}

void VivoStart::LoadPolicy() {
  engine::SceneManager::LoadScene("Policy");
}

void VivoStart::Agree() {
  engine::LogInfo(" SceneManager.LoadScene(Menu)");
  engine::SceneManager::LoadScene(kHomeBuildIndex);
}
