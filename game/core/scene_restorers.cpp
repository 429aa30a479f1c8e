#include "game/core/scene_restorers.h"

#include "engine/core/log.h"

namespace Furrowkin {

const char* SceneRestorers::KindName(RestoreKind kind) {
  switch (kind) {
  case RestoreKind::Constructions:
    return "Constructions";
  case RestoreKind::Players:
    return "Players";
  case RestoreKind::Pets:
    return "Pets";
  case RestoreKind::Characters:
    return "Characters";
  case RestoreKind::Plants:
    return "Plants";
  case RestoreKind::SpawnedObjects:
    return "SpawnedObjects";
  case RestoreKind::Items:
    return "Items";
  case RestoreKind::Regrowth:
    return "Regrowth";
  }
  return "?";
}

std::array<SceneRestorer, kRestoreKindCount>& SceneRestorers::Table() {
  static std::array<SceneRestorer, kRestoreKindCount> table;
  return table;
}

bool SceneRestorers::Register(RestoreKind kind, const SceneRestorer& restorer) {
  SceneRestorer& entry = Table()[static_cast<size_t>(kind)];
  if (entry.owner) {
    engine::LogError(std::string("Scene restorer ") + KindName(kind) + " registered twice (" +
                     entry.owner + ", " + (restorer.owner ? restorer.owner : "?") + ")");
    return false;
  }
  entry = restorer;
  return true;
}

SceneRestorer SceneRestorers::Replace(RestoreKind kind, const SceneRestorer& restorer) {
  SceneRestorer old = Table()[static_cast<size_t>(kind)];
  Table()[static_cast<size_t>(kind)] = restorer;
  return old;
}

const SceneRestorer& SceneRestorers::Get(RestoreKind kind) {
  return Table()[static_cast<size_t>(kind)];
}

} // namespace Furrowkin
