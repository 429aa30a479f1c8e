/*
 * Lights join a shared list in Awake and leave it in OnDestroy; Sun() returns the first match in
 * list order.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace engine {

FK_COMPONENT(Light)

void Light::Awake() {
  list_.Add(this);
}
void Light::OnDestroy() {
  list_.Remove(this);
}

Light* Light::Sun() {
  for (Light* light : list_.All())
    if (light->type == LightType::Directional && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

} // namespace engine
