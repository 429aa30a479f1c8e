#pragma once
// Farm animals: they wander about their home spot (inside the zone it lies
// in, such as the fenced pasture), look for food of their
// kind when hungry, walk to it and eat, and after enough meals and enough
// game time either grow into another kind of animal (a calf into a cow) or
// produce goods, dropped on the ground (eggs) or kept until the player
// collects them (milk).
//
// Every timer and counter lives in the world-state record under the
// animal's identifier ("<uid>_eat_time", "_grow_time", "_eat", "_product"),
// and time is game time, so meals, growth and products count on while the
// player is in another scene or the game is saved. The current state does
// not persist: a reloaded animal starts wandering.
//
// An idle animal far from the camera's target does nothing at all until
// the player comes near. Movement goes through the animal's Character.

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/creatures/wander_behavior.h"
#include "game/data/data_enums.h"

#include "engine/core/component.h"
#include "game/creatures/slow_update.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Animator;
}

namespace Furrowkin {

class AnimalFood;
class Character;
class CharacterData;
class Destructible;
class GroupData;
class ItemData;
class PlayerCharacter;
class Selectable;
class Zone;

enum class LivestockState : int32_t {
  Wander = 0,
  MoveTo = 10,
  FindFood = 20,
  Eat = 25,
  Dead = 50,
};
FK_ENUM(LivestockState, Wander, MoveTo, FindFood, Eat, Dead)

enum class LivestockProduceType : int32_t {
  DropFloor = 0,      // dropped as an item on the ground
  CollectAction = 10, // kept in the animal until collected
};
FK_ENUM(LivestockProduceType, DropFloor, CollectAction)

class AnimalLivestock : public engine::Component {
public:
  // ---- settings ----
  WanderBehavior wander = WanderBehavior::WanderNear;
  float wander_range = 10.0f;
  float wander_interval = 10.0f; // seconds between wander moves
  float detect_range = 5.0f;     // food is found within this radius

  TimeType time_type = TimeType::GameHours; // unit of the three intervals below
  bool eat = true;
  const GroupData* eat_food_group = nullptr; // none: any food
  float eat_range = 1.0f;
  float eat_interval_time = 12.0f; // from one meal until hungry again

  const ItemData* item_produce = nullptr; // none: produces nothing
  LivestockProduceType item_collect_type = LivestockProduceType::DropFloor;
  int item_eat_count = 1;          // meals per product
  float item_produce_time = 24.0f; // between products
  int item_max = 1;                // products waiting, per animal
  float item_max_range = 10.0f;    // radius for counting dropped products and animals

  const CharacterData* grow_to = nullptr; // none: never grows
  int grow_eat_count = 4;
  float grow_time = 48.0f;

  FK_REFLECT(AnimalLivestock)
  FK_FIELD(wander)
  FK_FIELD(wander_range)
  FK_FIELD(wander_interval)
  FK_FIELD(detect_range)
  FK_FIELD(time_type)
  FK_FIELD(eat)
  FK_FIELD(eat_food_group)
  FK_FIELD(eat_range)
  FK_FIELD(eat_interval_time)
  FK_FIELD(item_produce)
  FK_FIELD(item_collect_type)
  FK_FIELD(item_eat_count)
  FK_FIELD(item_produce_time)
  FK_FIELD(item_max)
  FK_FIELD(item_max_range)
  FK_FIELD(grow_to)
  FK_FIELD(grow_eat_count)
  FK_FIELD(grow_time)
  FK_REFLECT_END

  // ---- events (for outside listeners) ----
  engine::Event<> onAttack;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // ---- orders ----
  void MoveToTarget(glm::vec3 pos, bool run);
  void StopAction();
  void ChangeState(LivestockState value);
  // Hands one waiting product to the player (room is not checked here).
  void CollectProduct(PlayerCharacter* player);
  void Reset();

  // ---- steps (public for the actions and tests) ----
  void StartEat();
  void FinishEat(AnimalFood* food);
  void StopFindFood();
  void ProduceItem();
  void Grow();
  // Around the home spot (or where it stands, for WanderFar); inside the
  // zone the home spot lies in (the fenced pasture), when there is one.
  glm::vec3 FindWanderTarget() const;
  // The zone around the home spot, looked up again whenever the spot moves.
  void FindHomeZone();
  void ResetEatTime();
  void ResetGrowTime();

  // ---- queries ----
  bool EatTimeFinished() const;
  bool GrowTimeFinished() const;
  bool ProduceTimeFinished() const;
  bool IsHungry() const { return eat && EatTimeFinished(); }
  bool IsDead() const;
  bool IsActive() const { return is_active; }
  bool IsMoving() const;
  bool IsRunning() const { return IsMoving() && is_running; }
  bool HasProduct() const { return GetProductCount() > 0; }
  int GetProductCount() const;
  int GetEatCount() const;
  bool HasUID() const;
  std::string GetUID() const;
  std::string GetSubUID(const std::string& tag) const;
  LivestockState GetState() const { return state; }
  Character* GetCharacter() const;

  // ---- run-time state ----
  LivestockState state = LivestockState::Wander;
  engine::Handle<Character> character;
  engine::Handle<Selectable> selectable;
  engine::Handle<Destructible> destruct;
  engine::Handle<engine::Animator> animator;
  glm::vec3 start_pos{0.0f};
  engine::Handle<Zone> home_zone;
  engine::Handle<AnimalFood> target_food;
  glm::vec3 wander_target{0.0f};
  bool is_running = false;
  bool is_active = true;
  float state_timer = 0.0f;
  float find_timer = 0.0f;
  SlowUpdateTimer slow_update;
  float last_eat_time = 0.0f;
  float last_grow_time = 0.0f;

private:
  void SlowUpdate();
  void OnDamaged();
  void OnDeath();
  void OnAttack();
  bool TimeFinished(const std::string& tag, float interval) const;
  float CurrentTime() const; // the day or the total game hours
  void SetTrigger(const char* name);
  bool IsPaused() const;
};

} // namespace Furrowkin
