#pragma once
// The kinds of saved run-time object the game controller re-creates at scene
// start, in the order it re-creates them. The controller (this layer) walks
// the record; the classes that know how to make each kind sit in the layers
// above it, so each registers its entry from its own source file:
//
//   FK_SCENE_RESTORER(Plants, "Plant", &Plant::Spawn, nullptr);
//
// One entry per kind. The kinds and the class that fills each:
//
//   Constructions   Construction (game/world)      built_constructions; worn out: Kill
//   Players         PlayerCharacter (game/player)  to the saved spot or the entry zone
//   Pets            PlayerCharacter (game/player)  owned pets' records beside their owner
//   Characters      the creature mover (game/creatures, to come)  trained_characters
//   Plants          Plant (game/crops)             sowed_plants
//   SpawnedObjects  Spawnable (game/creatures, to come)           spawned_objects
//   Items           Item (game/world)              dropped_items; spoiled: SpoilItem
//   Regrowth        Regrowth (game/creatures, to come)  world_regrowth whose time is over
//
// A kind without an entry is skipped: its records wait in the save (a
// regrowth entry is kept until something can grow it back).

#include <array>
#include <string>

namespace engine {
class Transform;
}

namespace Furrowkin {

class PlayerData;

enum class RestoreKind : int {
  Constructions,
  Players,
  Pets,
  Characters,
  Plants,
  SpawnedObjects,
  Items,
  Regrowth,
};
constexpr int kRestoreKindCount = static_cast<int>(RestoreKind::Regrowth) + 1;

struct SceneRestorer {
  // The class that registered the entry (for logs and the wiring test).
  const char* owner = nullptr;
  // Re-creates the object saved under `uid` below `parent` when its entry
  // belongs to the current scene. Players and Pets are called once with an
  // empty uid and act on `record` for `scene`.
  void (*restore)(const std::string& uid, engine::Transform* parent) = nullptr;
  // Removes the live object with that uid (an item spoiled, a construction
  // worn out), if there is one.
  void (*remove)(const std::string& uid) = nullptr;
  void (*place)(PlayerData& record, const std::string& scene) = nullptr;
};

class SceneRestorers {
public:
  static const char* KindName(RestoreKind kind);
  // Logs an error when the kind already has an entry, and keeps the first.
  static bool Register(RestoreKind kind, const SceneRestorer& restorer);
  static const SceneRestorer& Get(RestoreKind kind);
  static bool Has(RestoreKind kind) { return Get(kind).owner != nullptr; }
  // Puts `restorer` in place of the kind's entry and answers the old one
  // (a test watching the controller puts it back afterwards).
  static SceneRestorer Replace(RestoreKind kind, const SceneRestorer& restorer);

private:
  static std::array<SceneRestorer, kRestoreKindCount>& Table();
};

#define FK_SCENE_RESTORER_CAT2(a, b) a##b
#define FK_SCENE_RESTORER_CAT(a, b) FK_SCENE_RESTORER_CAT2(a, b)
// Registers the entry of `kind` once, at start-up, from the class's own file.
#define FK_SCENE_RESTORER(kind, ...)                                                               \
  [[maybe_unused]] static const bool FK_SCENE_RESTORER_CAT(kRestorer_, __LINE__) =                 \
      ::Furrowkin::SceneRestorers::Register(::Furrowkin::RestoreKind::kind,                        \
                                            ::Furrowkin::SceneRestorer{__VA_ARGS__})

} // namespace Furrowkin
