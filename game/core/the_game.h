#pragma once
// The game controller: one in every gameplay scene.
//
// When its scene's objects are created it makes a world-state record current;
// when the scene starts it re-creates, under "SaveFileSpawns", every run-time
// object the record holds for this scene and places the players. Every frame
// it advances the clock kept in the record, ages durable things, keeps music
// playing, watches for the first player's death and puts the player to bed
// when it gets late. It owns pausing, the passage to the next day, scene
// changes and the save / load / new game / delete entry points of the menus.
//
// It re-creates the objects of the layers above it through the restorer
// table (scene_restorers.h) and tells them the rest by its events.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/web_gl_tool.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Routine;
class Transform;
} // namespace engine

namespace Furrowkin {

class BuiltConstructionData;
class ConstructionData;
class DroppedItemData;
class ItemData;
class PlayerData;

class TheGame : public engine::Component {
public:
  // After TheData (which loads the catalogues), before every other object.
  static constexpr int kExecutionOrder = -9000;

  // ---- events ----
  engine::Event<const std::string&> beforeSave; // the file name, just before writing
  engine::Event<bool> onPause;                  // the resulting "paused" value
  engine::Event<> onStartNewGame;               // a new game's first scene started
  engine::Event<> onNewDay;                     // the start-of-day step ran
  engine::Event<float> onSkipTime;              // the skipped game hours
  static inline engine::Event<> afterLoad;      // a save was loaded, before its scene loads
  static inline engine::Event<> afterNewGame;   // a new record exists, before its scene loads
  static inline engine::Event<const std::string&> beforeChangeScene; // the target scene
  engine::Event<> onFadeToBlack; // a scene or day change starts: the screen goes black
  engine::Event<> onGameOver;    // the first player has been dead for 2 seconds

  // ---- state (fresh in every scene) ----
  bool paused_by_player = false;
  bool paused_by_script = false;
  float death_timer = 0.0f;          // real seconds since the first player was seen dead
  float speed_multiplier = 1.0f;     // extra multiplier of game time; sleeping raises it
  bool scene_transition = false;     // a scene or day change is under way
  float game_speed = 1.0f;           // game hours per real hour
  float game_speed_per_sec = 0.002f; // game hours per real second

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- look-up ----
  static TheGame* Get();
  // Get(), or the first controller among the scene's objects (remembered).
  static TheGame* Find();

  // Whether the UI is built for touch: the platform's answer
  // (WebGLTool::isMobile) unless the application overrides it (--touch).
  static bool IsMobile();
  static void SetMobile(bool mobile);

  // ---- the first player's death ----
  // The first player's combat reports its death: the game-over screen follows
  // two real seconds later.
  void ReportFirstPlayerDead() { first_player_dead_ = true; }
  bool IsFirstPlayerDead() const { return first_player_dead_; }

  // ---- pause ----
  bool IsPaused() const { return paused_by_player || paused_by_script; }
  bool IsPausedByPlayer() const { return paused_by_player; }
  bool IsPausedByScript() const { return paused_by_script; }
  void Pause();
  void Unpause();
  void PauseScripts();
  void UnpauseScripts();

  // ---- clock ----
  void SetGameSpeedMultiplier(float mult) { speed_multiplier = mult; }
  float GetGameTimeSpeed() const { return game_speed; }
  float GetGameTimeSpeedPerSec() const { return game_speed_per_sec; }
  // day_time + day * 24 of the current record (day 1 counts as 24).
  float GetTimestamp() const;
  bool IsNight() const;
  // False when the scene has no weather system.
  bool IsWeather(const std::string& effect_id) const;
  // Advances the clock by `skipped_time` game hours, ageing everything.
  void SkipTime(float skipped_time);
  // Ages dropped items, inventories, constructions, timed bonuses and
  // regrowth by `game_hours`.
  void UpdateDurability(float game_hours);

  // ---- day and scene changes ----
  // Fades out for a second, then GoToScene. Nothing while another change runs;
  // an unknown scene is logged and ignored.
  void TransitionToScene(const std::string& scene, int entry_index);
  // Records where the player is heading and loads the scene (nothing for "").
  static void GoToScene(const std::string& scene, int entry_index);
  // Fades out for a second, then GoToNextDay. Nothing while another change runs.
  void TransitionToNextDay();
  // Skips to the next morning, saves and reloads the scene.
  void GoToNextDay();

  // ---- saves ----
  bool Save();
  bool Save(const std::string& filename);
  // Loads the save and its scene; a missing save starts a new game under its
  // name. False for a bad name and for a save that is there but cannot be
  // read: then the current record stays as it was.
  static bool Load();
  static bool Load(const std::string& filename);
  static bool NewGame();
  static bool NewGame(const std::string& filename, const std::string& scene);
  static void DeleteGame(const std::string& filename);

  // Where a player entering through an exit zone stands and looks: the zone's
  // position plus its entry offset, facing along the offset's horizontal
  // direction when that is longer than 0.1.
  struct EntryPlacement {
    glm::vec3 position{0.0f};
    bool turn = false;
    glm::vec3 facing{0.0f, 0.0f, 1.0f}; // normalized, horizontal
  };
  static EntryPlacement PlaceAtEntry(glm::vec3 zone_position, glm::vec3 entry_offset);

private:
  // Scene start, in this order.
  void RestoreSavedObjects(PlayerData& record, const std::string& scene, engine::Transform* parent);
  void StartDay(PlayerData& record);
  // Every frame.
  void UpdateClock(PlayerData& record, float delta);
  void UpdateMusic();
  void UpdateAutoSleep(const PlayerData& record);
  void RaisePause(bool paused);
  static void AgeInventories(PlayerData& record, float game_hours);
  static void LoadSceneOrStay(const std::string& scene, const std::string& why);

  static engine::Routine SceneTransitionRoutine(std::string scene, int entry_index);
  static engine::Routine NextDayRoutine(TheGame* game);

  // The entries of one of the record's lists that age, each with its
  // definition, in the list's order: the ageing walk of every frame skips
  // the many that never age (a harvest lying about, fences) without reading
  // them. Rebuilt whenever the list changed (see RefreshAging).
  template <typename Entry, typename Data> struct AgingList {
    struct Aging {
      std::string uid;
      std::shared_ptr<Entry> entry;
      const Data* data = nullptr;
    };
    std::vector<Aging> entries;
    uint64_t record = 0; // the record's serial number
    int32_t version = 0;
  };
  template <typename Entry, typename Data, typename Map, typename Ages>
  static void RefreshAging(AgingList<Entry, Data>& list, const PlayerData& record, const Map& map,
                           Ages&& ages);
  AgingList<DroppedItemData, ItemData> aging_items_;
  AgingList<BuiltConstructionData, ConstructionData> aging_constructions_;
  bool first_player_dead_ = false;

  static inline engine::Handle<TheGame> instance_;
  static inline bool mobile_ = WebGLTool::isMobile();
};

} // namespace Furrowkin
