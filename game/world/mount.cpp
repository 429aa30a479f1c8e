#include "game/world/mount.h"

#include "engine/core/game_object.h"

namespace Furrowkin {

void Mount::Awake() {
  mount_list.Add(this);
}

void Mount::OnDestroy() {
  mount_list.Remove(this);
}

Mount* Mount::GetNearest(glm::vec3 pos, float range) {
  return mount_list.GetNearest(pos, range);
}

} // namespace Furrowkin
