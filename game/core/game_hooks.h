#pragma once
// The places where the game controller calls into the subsystems built on top
// of it: constructions, players, creatures, plants, spawners and dropped items
// re-created at scene start, the fade panel, the game-over screen and music.
//
// The controller owns the order of these calls (constructions, players, pets,
// characters, plants, spawned objects, items) and the walks over the record;
// each subsystem fills its own slot from its source file, once, e.g.
//
//   static const bool kHooked = [] {
//     GameHooks::Get().spawn_plant = &Plant::Spawn;
//     return true;
//   }();
//
// so that game/core includes none of them. An empty slot is skipped: a scene
// without players or a build without creatures still runs.

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Furrowkin {

class RegrowthData;

// Where a player character stands, for saving and for placing its pets.
struct PlayerPose {
  int player_id = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct GameHooks {
  // Re-creates the run-time object saved under `uid` below `parent`, when its
  // entry belongs to the current scene (each spawn routine checks that).
  using SpawnFn = std::function<void(const std::string& uid, engine::Transform* parent)>;
  // Acts on the live scene object with that identifier, if there is one.
  using UidFn = std::function<void(const std::string& uid)>;

  // ---- scene start, called in this order ----
  SpawnFn spawn_construction;
  // Every player character to the position kept in its player record, camera
  // following.
  std::function<void()> place_players_at_saved;
  // Every player character to the exit zone carrying `entry_index`.
  std::function<void(int entry_index)> place_players_at_entry;
  SpawnFn spawn_character;
  SpawnFn spawn_plant;
  SpawnFn spawn_object;
  SpawnFn spawn_item;

  // ---- players ----
  // The live player characters, in the order of the player list.
  std::function<std::vector<PlayerPose>()> players;
  // The first player character exists and is dead.
  std::function<bool()> is_first_player_dead;
  std::function<void()> show_game_over;

  // ---- fade panel ----
  // Fades the screen to black (scene and day changes).
  std::function<void()> fade_to_black;
  // Scene start: shows the black panel at once unless it already shows, then
  // fades it away.
  std::function<void()> fade_from_black;

  // ---- music ----
  std::function<bool()> is_music_playing;
  std::function<void(const std::string& clip_path, float volume)> play_music;

  // ---- ageing ----
  UidFn spoil_item;        // a dropped item whose durability ran out
  UidFn kill_construction; // a construction whose durability ran out
  // A destroyed resource of the current scene whose time to grow back is over.
  std::function<void(std::shared_ptr<RegrowthData> regrowth)> spawn_regrowth;

  // ---- weather ----
  // Whether the scene's weather shows the effect of this id; empty without a
  // weather system.
  std::function<bool(const std::string& effect_id)> has_weather_effect;

  static GameHooks& Get();
};

} // namespace Furrowkin
