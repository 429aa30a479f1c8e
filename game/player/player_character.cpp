#include "game/player/player_character.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/actions/s_action.h"
#include "game/core/asset_data.h"
#include "game/core/game_ui.h"
#include "game/core/nav_mesh_tool.h"
#include "game/core/physics_tool.h"
#include "game/core/player_data.h"
#include "game/core/scene_restorers.h"
#include "game/core/the_game.h"
#include "game/crops/plant.h"
#include "game/data/plant_data.h"
#include "game/player/joystick_mobile.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_climb.h"
#include "game/player/player_character_combat.h"
#include "game/player/player_character_craft.h"
#include "game/player/player_character_hoe.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_character_jump.h"
#include "game/player/player_character_ride.h"
#include "game/player/player_character_swim.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/player/the_camera.h"
#include "game/world/destructible.h"
#include "game/world/exit_zone.h"
#include "game/world/gold_coin.h"
#include "game/world/item.h"
#include "game/world/item_provider.h"
#include "game/world/item_take_fx.h"
#include "game/world/mount.h"
#include "game/world/selectable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace Furrowkin {

FK_COMPONENT(PlayerCharacter)

namespace {

namespace mathf = engine::mathf;

constexpr float kAttackNearestExtra = 2.0f; // added to the combat's reach by the attack key
constexpr float kAttackNearestMin = 5.0f;

constexpr float kAutoMoveStartDelay = 0.02f; // seconds before an auto move walks
constexpr float kPathCornerReach = 0.2f;    // horizontal metres at which a corner counts as reached
constexpr float kFollowRetarget = 1.0f;     // metres a followed target moves before a new path
constexpr float kStuckDistance = 0.02f;     // smoothed metres per step below which it is stuck
constexpr float kStuckTime = 1.0f;          // seconds into an auto move before it can be stuck
constexpr float kHoldDropTargetTime = 1.0f; // seconds of holding that drop a clicked target
constexpr float kNearestInteractRange = 5.0f;
constexpr float kRaycastInteractRange = 10.0f;
constexpr float kNearGroupRange = 999.0f;
constexpr float kProgressMinDuration = 0.1f;
constexpr int kWalkableAreaMask = 1; // the navigation mesh's default area
constexpr const char* kPlayerIdError =
    "Player ID should be 0 or more: -1 is reserved to indicate neutral (no player)";

// ---- the pieces beside the character on the avatar ----
// A character without one of them behaves as the defaults below say.

PlayerCharacterCombat* CombatOf(const PlayerCharacter& c) {
  return c.gameObject().GetComponent<PlayerCharacterCombat>();
}

// A character without a combat cannot attack.
PlayerAttackBehavior AttackBehaviorOf(const PlayerCharacter& c) {
  PlayerCharacterCombat* combat = CombatOf(c);
  return combat ? combat->attack_type : PlayerAttackBehavior::NoAttack;
}

PlayerCharacterCraft* CraftOf(const PlayerCharacter& c) {
  return c.gameObject().GetComponent<PlayerCharacterCraft>();
}

// A construction or seed follows the pointer.
bool IsPlacing(const PlayerCharacter& c) {
  PlayerCharacterCraft* craft = CraftOf(c);
  return craft && craft->IsBuildMode();
}

// ... and its spot was clicked.
bool IsBuildClicked(const PlayerCharacter& c) {
  PlayerCharacterCraft* craft = CraftOf(c);
  return craft && craft->ClickedBuild();
}

// How near the current placement the player builds it: the placement's build
// distance plus the player's own reach, the same range that shows the ghost
// green; the player's reach alone without a placement.
float BuildRange(const PlayerCharacter& c) {
  PlayerCharacterCraft* craft = CraftOf(c);
  return craft ? craft->GetBuildRange() : 0.0f;
}

// The placement is ready and may be built now.
bool CanBuild(const PlayerCharacter& c) {
  PlayerCharacterCraft* craft = CraftOf(c);
  return craft && craft->CanBuild();
}

void Build(const PlayerCharacter& c) {
  if (PlayerCharacterCraft* craft = CraftOf(c)) craft->StartCraftBuilding();
}

void BuildMoveAt(const PlayerCharacter& c, glm::vec3 pos) {
  if (PlayerCharacterCraft* craft = CraftOf(c)) craft->BuildMoveAt(pos);
}

bool IsFullPanelOpen() {
  GameUI* ui = GameUI::Get();
  return ui && ui->IsFullPanelOpened();
}

glm::vec3 Horizontal(glm::vec3 v) {
  return glm::vec3(v.x, 0.0f, v.z);
}

// Vectors too short to have a direction become zero instead of being divided by almost nothing, so
// callers can test the length of the result rather than guard against NaN.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
  float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

bool IsFreelookCamera() {
  TheCamera* camera = TheCamera::Get();
  return camera && camera->IsFreelook();
}

bool IsPaused() {
  TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

// ---- the game controller's restorer entries ----

void PlacePlayersAtSaved() {
  // A character without a saved record stays where it is. The camera is moved inside the loop, so
  // with several players it ends at the last one placed.
  for (PlayerCharacter* character : PlayerCharacter::GetAll()) {
    PlayerCharacterData* data = character->Data();
    if (!data) continue;
    glm::vec3 pos = data->position;
    character->Teleport(pos);
    if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(pos);
  }
}

void PlacePlayersAt(const ExitZone* exit) {
  if (!exit) return;
  TheGame::EntryPlacement place =
      TheGame::PlaceAtEntry(exit->transform().Position(), exit->entry_offset);
  for (PlayerCharacter* character : PlayerCharacter::GetAll()) {
    character->Teleport(place.position);
    if (place.turn) {
      character->transform().SetRotation(mathf::LookRotation(place.facing));
      if (engine::Rigidbody* body = character->Body())
        body->SetRotation(mathf::LookRotation(place.facing));
      character->FaceTorward(place.position + place.facing);
    }
    if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(place.position);
  }
}

// Players: to the position kept in their records when the save was made in
// this scene (entry index -1), to the exit zone of the entry index they came
// through (above 0), or where the scene put them (0). A new morning begins at
// the scene's morning entry when it has one: a farmer who slept in the house
// wakes on its doorstep, the farm in view, not shut in behind its door.
void PlacePlayers(PlayerData& record, const std::string& scene) {
  if (record.current_scene.empty() || record.current_scene != scene) return;
  if (record.current_entry_index < 0) {
    bool morning = record.new_day && !record.IsNewGame();
    if (ExitZone* entry = morning ? ExitZone::GetMorningEntry() : nullptr)
      PlacePlayersAt(entry);
    else
      PlacePlayersAtSaved();
  } else if (record.current_entry_index > 0) {
    PlacePlayersAt(ExitZone::GetIndex(record.current_entry_index));
  }
}

// Pets: their records move next to their owner, at distance 1 in a random
// direction, before the characters are re-created.
void PlacePets(PlayerData& record, const std::string& scene) {
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    PlayerCharacterData* character = record.GetPlayerCharacter(player->player_id);
    if (!character) continue;
    glm::vec3 position = player->GetPosition();
    glm::quat rotation = player->transform().Rotation();
    for (const std::string& pet_uid : character->PetUIDs()) {
      float angle = engine::Random::Range(0.0f, 2.0f * glm::pi<float>());
      glm::vec3 offset(std::cos(angle), 0.0f, std::sin(angle));
      record.SetCharacterPosition(pet_uid, scene, position + offset, rotation);
    }
  }
}

FK_SCENE_RESTORER(Players, "PlayerCharacter", nullptr, nullptr, &PlacePlayers);
FK_SCENE_RESTORER(Pets, "PlayerCharacter", nullptr, nullptr, &PlacePets);

} // namespace

// ---- lifecycle ----

void PlayerCharacter::Awake() {
  players_list.Add(this);
  JoinAvatars();
  if (!player_first.Get() || player_id < player_first_id) {
    player_first = engine::Handle<PlayerCharacter>(this);
    player_first_id = player_id;
  }
  body_ = engine::Handle<engine::Rigidbody>(gameObject().GetComponent<engine::Rigidbody>());
  capsule_ = engine::Handle<engine::CapsuleCollider>(
      gameObject().GetComponentInChildren<engine::CapsuleCollider>());
  facing = NormalizedOrZero(Horizontal(transform().Forward()));
  if (glm::length(facing) < 0.5f) facing = mathf::kForward;
  prev_pos = transform().Position();
  fall_vect = glm::vec3(0.0f, -fall_speed, 0.0f);
  // Each plant that dies counts for every player.
  Plant::onAnyDeath.AddListener(this, [this](const PlantData* crop) {
    if (PlayerCharacterData* data = Data(); data && crop) data->AddKillCount(crop->id, 1);
  });
  ListenToWorld();
  if (TheGame* game = TheGame::Get()) {
    game->onNewDay.AddListener(this, [this] { OnNewDay(); });
    // Loading the save places the player where it stands now.
    game->beforeSave.AddListener(this, [this](const std::string&) {
      if (PlayerCharacterData* data = Data()) data->position = GetPosition();
    });
  }
}

// What the world objects below hand to a player, each for its own player
// only: the items and coins it takes, the items it gains from a provider, the
// experience of a kill near it.
void PlayerCharacter::ListenToWorld() {
  Item::onAnyUse.AddListener(this, [this](Item* item, PlayerCharacter* character) {
    if (PlayerCharacterInventory* inventory = InventoryFor(character)) inventory->TakeItem(item);
  });
  Item::onAnyAutoCollect.AddListener(this, [this](Item* item, PlayerCharacter* character) {
    if (PlayerCharacterInventory* inventory = InventoryFor(character))
      inventory->AutoTakeItem(item);
  });
  GoldCoin::onAnyTake.AddListener(this, [this](Item* coin, PlayerCharacter* player) {
    if (player != this) return;
    if (auto* inventory = gameObject().GetComponent<PlayerCharacterInventory>())
      inventory->UseItem(coin->data, coin->quantity);
    if (PlayerCharacterData* data = Data()) data->gold += coin->quantity;
    ItemTakeFX::DoCoinTakeFX(coin->transform().Position(), coin->data, player_id);
  });
  ItemProvider::onAnyUse.AddListener(this, [this](ItemProvider* provider, PlayerCharacter* player) {
    if (player != this) return;
    TriggerAnim(provider->take_anim, provider->transform().Position());
    engine::Handle<ItemProvider> self(provider);
    engine::Handle<PlayerCharacter> taker(this);
    TriggerBusy(ItemProvider::kTakeDuration, [self, taker] {
      ItemProvider* source = self.Get();
      PlayerCharacter* character = taker.Get();
      if (!source || !character || !source->HasItem()) return;
      source->RemoveItem();
      source->GainItem(character, 1);
      source->PlayTakeSound();
    });
  });
  ItemProvider::onAnyGive.AddListener(
      this, [this](PlayerCharacter* player, const ItemData* item, int quantity, glm::vec3 from) {
        if (PlayerCharacterInventory* inventory = InventoryFor(player))
          inventory->GainItem(item, quantity, from);
      });
  Destructible::onAnyXPLoot.AddListener(this, [this](const Destructible* killed) {
    if (glm::distance(GetPosition(), killed->transform().Position()) >= Destructible::kXPRange)
      return;
    if (auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>())
      attributes->GainXP(killed->xp_type, killed->xp);
  });
}

bool PlayerCharacter::UsesGamepad() const {
  PlayerControls* controls = PlayerControls::Get(player_id);
  return controls && controls->IsGamePad();
}

float PlayerCharacter::BuildRangeBonus() const {
  auto* craft = gameObject().GetComponent<PlayerCharacterCraft>();
  return craft ? craft->build_range : 0.0f;
}

// The inventory on this character when `character` is this one.
PlayerCharacterInventory* PlayerCharacter::InventoryFor(const PlayerCharacter* character) {
  return character == this ? gameObject().GetComponent<PlayerCharacterInventory>() : nullptr;
}

void PlayerCharacter::Start() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
    mouse->onClick.AddListener(this, [this](glm::vec3 pos, Selectable* s) { OnClick(pos, s); });
    mouse->onRightClick.AddListener(this,
                                    [this](glm::vec3 pos, Selectable* s) { OnRightClick(pos, s); });
    mouse->onHold.AddListener(this, [this](glm::vec3 pos) { OnMouseHold(pos); });
    mouse->onRelease.AddListener(this, [this](glm::vec3 pos) { OnMouseRelease(pos); });
  }
  if (TheGame* game = TheGame::Get())
    game->onPause.AddListener(this, [this](bool paused) { OnPause(paused); });
  if (player_id < 0) engine::LogError(kPlayerIdError);
}

void PlayerCharacter::OnDestroy() {
  players_list.Remove(this);
  LeaveAvatars();
  Plant::onAnyDeath.RemoveListeners(this);
  Item::onAnyUse.RemoveListeners(this);
  Item::onAnyAutoCollect.RemoveListeners(this);
  GoldCoin::onAnyTake.RemoveListeners(this);
  ItemProvider::onAnyUse.RemoveListeners(this);
  ItemProvider::onAnyGive.RemoveListeners(this);
  Destructible::onAnyXPLoot.RemoveListeners(this);
}

// ---- every frame ----

void PlayerCharacter::Update() {
  if (IsPaused()) return;
  if (PlayerCharacterData* data = Data()) data->position = GetPosition();
  if (IsDead() || !move_enabled) return;

  UpdateAutoMoveEnd();

  // A target the combat may no longer attack (dead, gone, out of reach of
  // its permission) is dropped.
  if (auto_move_attack.Get() && !CanAttack(auto_move_attack.Get())) auto_move_attack.Reset();
  if (is_busy || IsMoving() || !sleep_target) StopSleep();

  if (IsControlsEnabled()) UpdateControls();
}

void PlayerCharacter::UpdateAutoMoveEnd() {
  if (!auto_move || is_busy) return;
  float d = glm::distance(GetInteractCenter(), auto_move_pos);
  if (Selectable* target = auto_move_target.Get()) {
    if (d < target->GetUseRange(this)) {
      auto_move = false;
      auto_move_target.Reset();
      target->Use(this, auto_move_pos);
    }
  } else if (IsPlacing(*this) && IsBuildClicked(*this)) {
    if (d < BuildRange(*this)) {
      auto_move = false;
      if (PlayerCharacterCraft* craft = CraftOf(*this)) craft->StartCraftBuilding(auto_move_pos);
    }
  } else if (d < 2.0f * moving_threshold) {
    auto_move = false;
    auto* inventory = gameObject().GetComponent<PlayerCharacterInventory>();
    if (auto_move_drop >= 0 && auto_move_drop_inventory && inventory)
      inventory->DropItem(auto_move_drop_inventory.get(), auto_move_drop);
    auto_move_drop = -1;
    auto_move_drop_inventory.reset();
  }
}

void PlayerCharacter::UpdateControls() {
  PlayerControls* controls = PlayerControls::Get(player_id);
  controls_move = glm::vec3(0.0f);
  controls_freelook = glm::vec3(0.0f);
  if (controls) {
    controls_move = glm::vec3(controls->GetMove().x, 0.0f, controls->GetMove().y);
    controls_freelook = glm::vec3(controls->GetFreelook().x, 0.0f, controls->GetFreelook().y);
  }

  JoystickMobile* joystick = JoystickMobile::Get();
  joystick_active = joystick && joystick->IsActiveAndEnabled() && joystick->IsActive();
  if (joystick_active && !IsPlacing(*this))
    controls_move += glm::vec3(joystick->GetDir().x, 0.0f, joystick->GetDir().y);

  bool gamepad = controls && controls->IsGamePad();
  if (!gamepad) controls_freelook = glm::vec3(0.0f);

  // W and the stick push away from the camera.
  if (TheCamera* camera = TheCamera::Get()) {
    glm::quat facing_rotation = camera->GetFacingRotation();
    controls_move = facing_rotation * controls_move;
    controls_freelook = facing_rotation * controls_freelook;
  }

  // Key or gamepad navigation of a panel keeps the buttons for the panel.
  GameUI* ui = GameUI::Get();
  bool panel_focused = gamepad && ui && ui->IsPanelFocused();
  if (controls && !panel_focused && !is_busy) {
    if (controls->IsPressAction()) {
      if (CanBuild(*this))
        Build(*this);
      else
        InteractWithNearest();
    }
    if (controls->IsPressAttack() && AttackBehavior() != PlayerAttackBehavior::NoAttack) Attack();
    // A character without a jumping mode stays on the ground.
    if (controls->IsPressJump())
      if (auto* jump = gameObject().GetComponent<PlayerCharacterJump>()) jump->Jump();
  }
  if (controls && controls->IsPressUISelect() && !is_busy && CanBuild(*this)) Build(*this);

  bool key_moving = controls && controls->IsMoving();
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  bool double_touch = mouse && mouse->IsDoubleTouch();
  if (key_moving || double_touch || joystick_active) StopAutoMove();
  if (is_busy && can_cancel_action && (auto_move || key_moving || joystick_active)) CancelBusy();
  if (is_busy || IsMoving() || !sleep_target) StopSleep();
}

// ---- every physics step ----

void PlayerCharacter::FixedUpdate() {
  if (IsPaused()) return;
  float step = engine::Time::FixedDeltaTime();

  // The order counts: the path gives the next point, the ground test gives the slope that
  // FindMovementDirection follows, and the new facing is taken from the updated move. DetectFront
  // still looks along the facing of the previous step.
  FollowTarget();
  DetectGround();
  DetectFront();

  glm::vec3 wanted = FindMovementDirection(step);
  // Closes a fixed share of the gap on each step. With move_accel 10 and a step of 0.02 the share
  // is 0.2, so from rest toward 5 the speed goes 1, 1.8, 2.44. The clamp keeps a large product
  // from overshooting the wanted velocity.
  move += (wanted - move) * std::clamp(move_accel * step, 0.0f, 1.0f);
  if (engine::Rigidbody* body = Body()) {
    body->SetVelocity(move);
  } else {
    // A figure without a body (a preview) still walks.
    transform().SetPosition(transform().Position() + move * step);
  }

  glm::vec3 wanted_facing = FindFacingDirection();
  // A zero answer means no new direction, so the character keeps looking where it last did. The
  // threshold of 0.5 merely separates a unit vector from a zero one.
  if (glm::length(wanted_facing) > 0.5f) facing = wanted_facing;
  TurnTowardFacing(step);
  DetectStuck(step);
}

void PlayerCharacter::FollowTarget() {
  if (!IsMovementEnabled() || !auto_move) return;
  if (engine::GameObject* followed = FollowedObject()) {
    glm::vec3 pos = followed->transform().Position();
    // Small movements of the target are ignored to avoid a path request on each step. Clearing
    // calculating_path is needed, as CalculateNavmesh returns early while a request is marked as
    // pending.
    if (glm::distance(pos, auto_move_pos) > kFollowRetarget) {
      auto_move_pos = auto_move_pos_next = pos;
      calculating_path = false;
      CalculateNavmesh();
    }
  }
  // Until a path has been found the character heads straight for the goal. After the last corner
  // path_index equals the path size, and auto_move_pos_next stays on that corner.
  if (use_navmesh && path_found && path_index < static_cast<int>(nav_paths.size())) {
    auto_move_pos_next = nav_paths[static_cast<size_t>(path_index)];
    // Measured flat, so a corner 0.15 m away across the ground counts as reached even if the mesh
    // lies well above or below the character's origin.
    glm::vec3 to_corner = Horizontal(auto_move_pos_next - GetPosition());
    if (glm::length(to_corner) < kPathCornerReach) ++path_index;
  }
}

engine::GameObject* PlayerCharacter::FollowedObject() const {
  if (engine::Component* attack = auto_move_attack.Get()) return &attack->gameObject();
  Selectable* target = auto_move_target.Get();
  if (target && target->type == SelectableType::Interact) return &target->gameObject();
  return nullptr;
}

void PlayerCharacter::DetectGround() {
  float ground_distance = 0.0f;
  glm::vec3 normal(0.0f, 1.0f, 0.0f);
  bool hit =
      PhysicsTool::DetectGround(transform(), GetColliderCenter(), GetColliderHeightRadius(),
                                0.9f * GetColliderRadius(), ground_layer, ground_distance, normal);
  ground_normal = normal;
  float angle = 0.0f;
  // An angle needs two vectors with length. With a zero normal the angle stays 0, and the hit
  // alone then decides whether the character is grounded.
  double lengths = double(glm::length(ground_normal)) * double(glm::length(mathf::kUp));
  if (lengths >= 1e-15) angle = mathf::Angle(ground_normal, mathf::kUp);
  // Ground that is too steep counts as air: with slope_angle_max at 45, a hit on a 50 degree slope
  // leaves the character ungrounded, and the fall is added to its movement.
  is_grounded = hit && angle <= slope_angle_max;
}

void PlayerCharacter::DetectFront() {
  // Casts rays from the middle, near the top and near the bottom of the capsule. At scale 1 with
  // height 2 and radius 0.5, h is 0.98 and reach is 1.0, which is half a metre beyond the
  // capsule's surface.
  glm::vec3 scale = transform().LossyScale();
  engine::CapsuleCollider* capsule = Capsule();
  float height = capsule ? capsule->height : 2.0f;
  float radius = capsule ? capsule->radius : 0.5f;
  float h = scale.y * height * 0.5f - 0.02f;
  float reach = (scale.x + scale.y) * radius * 0.5f + 0.5f;
  glm::vec3 center = GetColliderCenter();
  is_fronted = false;
  for (glm::vec3 origin : {center, center + mathf::kUp * h, center - mathf::kUp * h}) {
    // All hits are examined, not just the nearest, because a ray that starts inside the character
    // may meet its own colliders first.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, facing, reach)) {
      // The character's own body is never in its way.
      if (hit.collider && hit.collider->transform().IsChildOf(&transform())) continue;
      if (hit.collider && &hit.collider->transform() == &transform()) continue;
      is_fronted = true;
      break;
    }
    if (is_fronted) break;
  }
}

glm::vec3 PlayerCharacter::FindMovementDirection(float step) {
  if (!IsMovementEnabled()) return glm::vec3(0.0f);

  glm::vec3 wanted(0.0f);
  // Runs on without a walk too; StartAutoMove sets it back to zero. It serves both the short start
  // delay here and the stuck test in DetectStuck.
  auto_move_timer += step;
  if (auto_move) {
    if (auto_move_timer > kAutoMoveStartDelay) {
      glm::vec3 position = GetPosition();
      glm::vec3 to_next = auto_move_pos_next - position;
      float length = glm::length(to_next);
      glm::vec3 direction = length > 0.00001f ? to_next / length : glm::vec3(0.0f);
      // Slows down within the last metre.
      float factor = std::min(glm::distance(auto_move_pos, position), 1.0f);
      wanted = Horizontal(direction) * factor * GetMoveSpeed();
    }
  } else if (IsControlsEnabled()) {
    wanted = controls_move * GetMoveSpeed();
  }
  // Only the walking part is cleared; a busy character in the air still falls.
  if (is_busy) wanted = glm::vec3(0.0f);

  bool jumping = IsJumping();
  glm::vec3 terminal(0.0f, -fall_speed, 0.0f);
  // During a jump fall_vect is not pulled toward the terminal velocity here, though it is still
  // added to the result below.
  if (!jumping && !is_grounded)
    fall_vect = mathf::MoveTowards(fall_vect, terminal, fall_gravity * step);

  if (!is_grounded || jumping) return wanted + fall_vect;

  // On the ground: along the slope at full speed.
  float speed = glm::length(wanted);
  // Both tests protect the projection: no division by a zero speed and no plane built from a zero
  // normal.
  if (speed > 0.0f && glm::dot(ground_normal, ground_normal) >= std::numeric_limits<float>::min()) {
    // Projection shortens the vector, so it is normalised and given its speed back. On a 45 degree
    // rise a wish of 4 along the flat projects to about 2.83 and is stretched to 4 again along the
    // slope.
    glm::vec3 along = mathf::ProjectOnPlane(wanted / speed, ground_normal);
    wanted = NormalizedOrZero(along) * speed;
  }
  return wanted;
}

glm::vec3 PlayerCharacter::FindFacingDirection() const {
  if (!IsMovementEnabled() || is_busy) return glm::vec3(0.0f);
  glm::vec3 result(0.0f);
  if (IsMoving()) result = NormalizedOrZero(Horizontal(move));
  // Evaluated after the movement direction so that the look stick wins when both are in use.
  // Deflections of 0.5 or less are ignored.
  glm::vec3 look = Horizontal(controls_freelook);
  // The gamepad's look stick turns the character when the view is not free.
  if (!IsFreelookCamera() && glm::length(look) > 0.5f) result = NormalizedOrZero(look);
  return result;
}

void PlayerCharacter::TurnTowardFacing(float step) {
  if (glm::length(facing) < 0.5f) return;
  engine::Rigidbody* body = Body();
  glm::quat current = body ? body->Rotation() : transform().Rotation();
  glm::quat wanted = mathf::LookRotation(facing, mathf::kUp);
  // A quaternion and its negative describe the same rotation, hence the absolute value. Once the
  // two are practically equal there is nothing left to turn.
  if (std::fabs(glm::dot(current, wanted)) > 0.999999f) return;
  glm::quat turned = mathf::RotateTowards(current, wanted, rotate_speed * step);
  if (body)
    body->MoveRotation(turned);
  else
    transform().SetRotation(turned);
}

void PlayerCharacter::DetectStuck(float step) {
  glm::vec3 position = GetPosition();
  // The average trails the real displacement by a limited change per step, so one short halt does
  // not count as stuck. With a 0.02 s step the limit of 0.02 m equals a speed of 1 m/s.
  move_average = mathf::MoveTowards(move_average, position - prev_pos, step);
  prev_pos = position;
  // Clears auto_move but keeps the targets, so ResumeAutoMove can still take the walk up again.
  if (glm::length(move_average) < kStuckDistance && auto_move_timer > kStuckTime) auto_move = false;
}

// ---- moving ----

void PlayerCharacter::StartAutoMove(glm::vec3 pos) {
  // Common start of all walks: forgets the previous target, drop and path. The next point equals
  // the goal at first, which sends the character straight there until a path arrives. Callers
  // attach their own target afterwards, because this clears it.
  auto_move_pos = auto_move_pos_next = pos;
  auto_move = true;
  auto_move_target.Reset();
  auto_move_attack.Reset();
  auto_move_drop = -1;
  auto_move_drop_inventory.reset();
  auto_move_timer = 0.0f;
  calculating_path = false;
  path_found = false;
  path_index = 0;
  nav_paths.clear();
}

void PlayerCharacter::MoveTo(glm::vec3 pos) {
  StartAutoMove(pos);
  CalculateNavmesh();
}

void PlayerCharacter::UpdateMoveTo(glm::vec3 pos) {
  // The timer survives the restart because a held pointer calls this again and again; a timer
  // reset each time could stay below the start delay and the character would not set off. No path
  // is requested, so it walks straight toward the pointer.
  float timer = auto_move_timer;
  StartAutoMove(pos);
  auto_move_timer = timer;
}

void PlayerCharacter::Interact(Selectable* select) {
  if (!select) return;
  Interact(select, select->GetClosestInteractPoint(GetInteractCenter()));
}

void PlayerCharacter::Interact(Selectable* select, glm::vec3 pos) {
  if (!select) return;
  if (interact_type == PlayerInteractBehavior::MoveAndInteract)
    InteractMove(select, pos);
  else
    InteractDirect(select, pos);
}

void PlayerCharacter::InteractMove(Selectable* select, glm::vec3 pos) {
  if (!select) return;
  // Something that cannot be interacted with is treated as plain ground: the character walks to
  // the clicked point and no target is stored.
  if (select->CanBeInteracted()) {
    StartAutoMove(select->GetClosestInteractPoint(GetInteractCenter(), pos));
    auto_move_target = engine::Handle<Selectable>(select);
  } else {
    StartAutoMove(pos);
  }
  CalculateNavmesh();
}

void PlayerCharacter::InteractDirect(Selectable* select, glm::vec3 pos) {
  if (select && select->IsInUseRange(this)) select->Use(this, pos);
}

void PlayerCharacter::InteractWithNearest() {
  // With a free view the object looked at is chosen, up to 10 m away; otherwise it is the nearest
  // suitable one within 5 m of the interact centre.
  Selectable* select =
      IsFreelookCamera()
          ? Selectable::GetNearestRaycast(kRaycastInteractRange)
          : Selectable::GetNearestAutoInteract(GetInteractCenter(), kNearestInteractRange);
  if (select) Interact(select);
}

void PlayerCharacter::StopMove() {
  StopAutoMove();
  // Clearing move as well as the body's velocity is necessary, since the next physics step would
  // otherwise smooth from the old speed and push the character on.
  move = glm::vec3(0.0f);
  if (engine::Rigidbody* body = Body()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerCharacter::StopAutoMove() {
  auto_move = false;
  auto_move_target.Reset();
  auto_move_attack.Reset();
  auto_move_drop = -1;
  auto_move_drop_inventory.reset();
}

void PlayerCharacter::PauseAutoMove() {
  auto_move = false;
}

void PlayerCharacter::ResumeAutoMove() {
  if (!auto_move_target.Get() && !auto_move_attack.Get()) return;
  auto_move = true;
  // Standing during the pause is not being stuck.
  auto_move_timer = 0.0f;
}

void PlayerCharacter::AutoDropItem() {
  GameUI* ui = GameUI::Get();
  InventorySlot selected = ui ? ui->GetSelectedSlot(player_id) : InventorySlot();
  auto_move_drop = selected.inventory ? selected.slot : -1;
  auto_move_drop_inventory = selected.inventory;
}

void PlayerCharacter::FaceTorward(glm::vec3 pos) {
  glm::vec3 to = Horizontal(pos - GetPosition());
  // A point practically on top of the character gives no direction, so the facing is kept. This
  // sets the wish; the turning itself happens gradually in TurnTowardFacing.
  if (glm::length(to) > 0.01f) facing = glm::normalize(to);
}

void PlayerCharacter::FaceDir(glm::vec3 dir) {
  facing = NormalizedOrZero(Horizontal(dir));
}

void PlayerCharacter::FaceFront() {
  if (TheCamera* camera = TheCamera::Get()) FaceTorward(GetPosition() + camera->GetFacingFront());
}

void PlayerCharacter::Teleport(glm::vec3 pos) {
  if (engine::Rigidbody* body = Body()) body->SetPosition(pos);
  transform().SetPosition(pos);
  if (PlayerCharacterData* data = Data()) data->position = pos;
  // Without this, DetectStuck would take the jump for ordinary movement and distort its average.
  prev_pos = pos;
}

void PlayerCharacter::CalculateNavmesh() {
  // Allows one pending request at a time. StartAutoMove and FollowTarget clear the flag first when
  // they need a path to a new goal.
  if (!auto_move || !use_navmesh || calculating_path) return;
  calculating_path = true;
  path_found = false;
  path_index = 0;
  auto_move_pos_next = auto_move_pos;
  // The answer may arrive after the character is gone, so the callback holds a handle and looks it
  // up instead of keeping a raw pointer.
  engine::Handle<PlayerCharacter> self(this);
  NavMeshTool::CalculatePath(GetPosition(), auto_move_pos, kWalkableAreaMask,
                             [self](std::shared_ptr<NavMeshToolPath> request) {
                               PlayerCharacter* character = self.Get();
                               if (!character || !request) return;
                               character->calculating_path = false;
                               // On failure path_found stays false and FollowTarget ignores the
                               // corners, so the character keeps heading straight for the goal.
                               character->path_found = request->success;
                               character->nav_paths = request->path;
                               character->path_index = 0;
                             });
}

// ---- attacking ----

PlayerAttackBehavior PlayerCharacter::AttackBehavior() const {
  return AttackBehaviorOf(*this);
}

void PlayerCharacter::Attack() {
  if (AttackBehavior() == PlayerAttackBehavior::ClickToHit)
    AttackFront();
  else
    AttackNearest();
}

void PlayerCharacter::AttackNearest() {
  PlayerCharacterCombat* combat = CombatOf(*this);
  if (!combat) return;
  float range = std::max(combat->GetAttackRange() + kAttackNearestExtra, kAttackNearestMin);
  Destructible* target = Destructible::GetNearestAutoAttack(
      GetInteractCenter(), range,
      [combat](const Destructible& d) { return combat->CanAutoAttack(&d); });
  if (target) Attack(target);
}

void PlayerCharacter::AttackFront() {
  if (IsFreelookCamera()) FaceFront();
  if (PlayerCharacterCombat* combat = CombatOf(*this)) combat->Attack();
}

void PlayerCharacter::Attack(engine::Component* target) {
  if (interact_type == PlayerInteractBehavior::MoveAndInteract)
    AttackMove(target);
  else if (AttackBehavior() != PlayerAttackBehavior::AutoAttack)
    AttackDirect(target);
  else
    AttackTarget(target);
}

void PlayerCharacter::AttackMove(engine::Component* target) {
  if (!target || !CanAttack(target)) return;
  StartAutoMove(target->transform().Position());
  auto_move_attack = engine::Handle<engine::Component>(target);
  CalculateNavmesh();
}

void PlayerCharacter::AttackTarget(engine::Component* target) {
  if (!target || !CanAttack(target)) return;
  auto_move = false;
  auto_move_attack = engine::Handle<engine::Component>(target);
  auto_move_pos = GetPosition();
}

void PlayerCharacter::AttackDirect(engine::Component* target) {
  PlayerCharacterCombat* combat = CombatOf(*this);
  auto* destructible = dynamic_cast<Destructible*>(target);
  if (combat && destructible && combat->IsAttackTargetInRange(destructible))
    combat->Attack(destructible);
}

bool PlayerCharacter::CanAttack(engine::Component* target) const {
  PlayerCharacterCombat* combat = CombatOf(*this);
  return combat && combat->CanAttack(dynamic_cast<Destructible*>(target));
}

bool PlayerCharacter::CanAutoAttack(engine::Component* target) const {
  PlayerCharacterCombat* combat = CombatOf(*this);
  return combat && combat->CanAutoAttack(dynamic_cast<Destructible*>(target));
}

void PlayerCharacter::Kill() {
  if (PlayerCharacterCombat* combat = gameObject().GetComponent<PlayerCharacterCombat>())
    combat->Kill();
}

// ---- busy and animations ----

void PlayerCharacter::TriggerAnim(const std::string& anim, glm::vec3 face_at, float duration) {
  FaceTorward(face_at);
  onTriggerAnim.Invoke(anim, duration);
}

void PlayerCharacter::TriggerBusy(float duration, std::function<void()> callback) {
  TriggerBusy(nullptr, duration, std::move(callback));
}

void PlayerCharacter::TriggerBusy(const SAction* action, float duration,
                                  std::function<void()> callback) {
  // A request made while busy is dropped, and its callback is not run. The progress variant
  // behaves the same way.
  if (is_busy) return;
  StartBusy(action, duration, std::move(callback), false);
}

void PlayerCharacter::TriggerProgressBusy(float duration, std::function<void()> callback) {
  TriggerProgressBusy(nullptr, duration, std::move(callback));
}

void PlayerCharacter::TriggerProgressBusy(const SAction* action, float duration,
                                          std::function<void()> callback) {
  if (is_busy) return;
  if (action_ui)
    if (engine::GameObject* ring = CreateActionProgress(duration)) action_progress = ring->handle();
  StartBusy(action, duration, std::move(callback), true);
  StopMove();
}

engine::GameObject* PlayerCharacter::CreateActionProgress(float duration) {
  const engine::Template* progress = AssetData::Get().action_progress;
  if (duration <= kProgressMinDuration || !progress) return nullptr;
  action_progress_duration = duration;
  return progress->Instantiate(GetPosition(), &transform());
}

void PlayerCharacter::StartBusy(const SAction* action, float duration,
                                std::function<void()> callback, bool cancellable) {
  is_busy = true;
  busy_action = action;
  can_cancel_action = cancellable;
  action_routine = StartRoutine(BusyRoutine(this, duration, std::move(callback)));
}

engine::Routine PlayerCharacter::BusyRoutine(PlayerCharacter* character, float duration,
                                             std::function<void()> callback) {
  // Engine time: the game's pause does not hold an action up.
  co_await engine::Wait(duration);
  // The id is cleared first, so nothing called from here on tries to stop the routine that is
  // running.
  character->action_routine = 0;
  // Busy ends before the callback runs, which lets the callback start a follow-up action;
  // TriggerBusy would refuse it otherwise.
  character->EndBusy();
  if (callback) callback();
}

void PlayerCharacter::EndBusy() {
  is_busy = false;
  busy_action = nullptr;
  if (engine::GameObject* ring = action_progress.Get()) engine::GameObject::Destroy(ring);
  action_progress.Reset();
}

void PlayerCharacter::CancelBusy() {
  if (!can_cancel_action || !is_busy) return;
  // Stopping the routine during its wait also means the action's callback does not run, so a
  // cancelled action has no result.
  if (action_routine != 0) StopRoutine(action_routine);
  action_routine = 0;
  EndBusy();
}

void PlayerCharacter::SetBusy(bool busy) {
  // Sets the state without a timer, so the caller has to switch it off again. It is marked as not
  // cancellable, which makes CancelBusy leave it alone.
  is_busy = busy;
  can_cancel_action = false;
}

// ---- sleep ----

void PlayerCharacter::Sleep(const ActionSleep* sleep, const SleepEffect& effect) {
  if (is_sleep || !IsMovementEnabled()) return;
  sleep_target = sleep;
  sleep_effect = effect;
  auto_move = false;
  auto_move_attack.Reset();
  is_sleep = true;
  // A character arriving at the bed still carries its walking speed, and
  // moving wakes it: it lies down still.
  move = glm::vec3(0.0f);
  if (engine::Rigidbody* body = Body()) body->SetVelocity(glm::vec3(0.0f));
  if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(effect.speed_mult);
}

void PlayerCharacter::StopSleep() {
  // Update calls this on practically every frame while the character is awake. Without the early
  // return each call would set the game speed back to 1 and override a factor set elsewhere.
  if (!is_sleep) return;
  is_sleep = false;
  sleep_target = nullptr;
  if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(1.0f);
}

// ---- switches ----

void PlayerCharacter::DisableControls() {
  // Blocks the player's input but not walking as such: a MoveTo called by other code still works.
  // DisableMovement blocks both kinds of walking.
  controls_enabled = false;
  StopAutoMove();
}

void PlayerCharacter::DisableMovement() {
  movement_enabled = false;
  StopAutoMove();
}

void PlayerCharacter::EnableCollider() {
  if (engine::CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(true);
}

void PlayerCharacter::DisableCollider() {
  if (engine::CapsuleCollider* capsule = Capsule()) capsule->SetEnabled(false);
}

// ---- pointer and game events ----

void PlayerCharacter::OnClick(glm::vec3 pos, Selectable* select) {
  // The riding and climbing modes take the pointer for themselves.
  if (!IsControlsEnabled() || IsRiding() || IsClimbing()) return;
  CancelBusy();

  if (PlayerCharacterCraft* craft = CraftOf(*this); craft && craft->IsBuildMode()) {
    if (craft->ClickedBuild()) craft->CancelCrafting();
    if (!TheGame::IsMobile()) craft->BuildMoveAt(pos);
    return;
  }
  if (IsFreelookCamera()) {
    AttackFront();
    return;
  }

  bool move_and_interact = interact_type == PlayerInteractBehavior::MoveAndInteract;
  // A destructible the combat may attack by itself is attacked rather than
  // used, when the character may walk to it, shoots, or reaches it already;
  // without an attacking combat it is used like any object.
  Destructible* target = select ? select->GetDestructible<Destructible>() : nullptr;
  PlayerCharacterCombat* combat = CombatOf(*this);
  if (target && CanAutoAttack(target) &&
      (move_and_interact || combat->HasRangedWeapon() || combat->IsAttackTargetInRange(target))) {
    select->Select();
    Attack(target);
    return;
  }
  if (select && (move_and_interact || select->IsInUseRange(this))) {
    select->Select();
    Interact(select, pos);
    return;
  }
  if (!select && move_and_interact) {
    MoveTo(pos);
    AutoDropItem();
    return;
  }
  // The click fell through to the hoe.
  if (PlayerCharacterHoe* hoe = gameObject().GetComponent<PlayerCharacterHoe>();
      hoe && hoe->CanHoe()) {
    hoe->HoeGroundAuto(pos);
    return;
  }
  if (AttackBehavior() == PlayerAttackBehavior::ClickToHit) AttackFront();
}

void PlayerCharacter::OnRightClick(glm::vec3, Selectable*) {
  if (!IsControlsEnabled()) return;
}

void PlayerCharacter::OnMouseHold(glm::vec3 pos) {
  if (TheGame::IsMobile() || !IsControlsEnabled() || IsRiding() || IsClimbing()) return;
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (auto_move && mouse && mouse->GetMouseHoldDuration() > kHoldDropTargetTime) StopAutoMove();
  if (!IsPlacing(*this) && !auto_move_target.Get() && !auto_move_attack.Get()) UpdateMoveTo(pos);
}

void PlayerCharacter::OnMouseRelease(glm::vec3 pos) {
  if (!IsControlsEnabled() || !TheGame::IsMobile()) return;
  if (!IsPlacing(*this)) return;
  bool in_range = glm::distance(GetPosition(), pos) < BuildRange(*this);
  if (interact_type == PlayerInteractBehavior::MoveAndInteract || in_range) BuildMoveAt(*this, pos);
}

void PlayerCharacter::OnPause(bool paused) {
  if (!paused) return;
  // FixedUpdate does nothing while paused, so the body would drift on with its last velocity. move
  // is kept, and the character picks up its speed again afterwards.
  if (engine::Rigidbody* body = Body()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerCharacter::OnNewDay() {
  // Health and energy back to their start values.
  if (auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>()) {
    attributes->ResetAttribute(AttributeType::Health);
    attributes->ResetAttribute(AttributeType::Energy);
  }
}

// ---- queries ----

bool PlayerCharacter::IsControlsEnabled() const {
  return move_enabled && controls_enabled && !IsDead() && !IsFullPanelOpen();
}

bool PlayerCharacter::IsMovementEnabled() const {
  return move_enabled && movement_enabled && !IsDead() && !IsRiding() && !IsClimbing();
}

bool PlayerCharacter::IsMoving() const {
  // A rider moves when its mount does, a climber when it climbs.
  if (const Mount* mount = RiddenMount()) return mount->IsMoving();
  if (const auto* climb = gameObject().GetComponent<PlayerCharacterClimb>();
      climb && climb->IsClimbing())
    return climb->IsMoving();
  return glm::length(Horizontal(move)) > GetMoveSpeed() * moving_threshold;
}

float PlayerCharacter::GetMoveSpeed() const {
  auto* attributes = gameObject().GetComponent<PlayerCharacterAttribute>();
  float bonus =
      attributes ? attributes->GetBonusEffectTotalSingle(BonusType::SpeedBoost, nullptr) : 0.0f;
  float mult = attributes ? attributes->GetSpeedMult() : 1.0f;
  // A swimmer moves at its own speed.
  const auto* swim = gameObject().GetComponent<PlayerCharacterSwim>();
  float base = swim && swim->IsSwimming() ? swim->swim_speed : move_speed;
  return (1.0f + bonus) * base * std::max(mult, 0.01f);
}

glm::vec3 PlayerCharacter::GetMoveNormalized() const {
  glm::vec3 flat = Horizontal(move);
  float length = glm::length(flat);
  float speed = GetMoveSpeed();
  if (length <= 0.00001f || speed <= 0.0f) return glm::vec3(0.0f);
  // The length tells the share of full speed: moving at 2 with a move speed of 4 gives a vector of
  // length 0.5.
  return flat / length * std::clamp(length / speed, 0.0f, 1.0f);
}

glm::vec3 PlayerCharacter::GetPosition() const {
  // A rider stands where its mount is.
  if (const Mount* mount = RiddenMount()) return mount->transform().Position();
  return transform().Position();
}

glm::vec3 PlayerCharacter::GetInteractCenter() const {
  return GetPosition() + transform().Forward() * interact_offset;
}

glm::vec3 PlayerCharacter::GetColliderCenter() const {
  engine::CapsuleCollider* capsule = Capsule();
  // Stands in for the middle of a figure 2 m tall, matching the default height used when there is
  // no capsule.
  if (!capsule) return transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  return capsule->transform().Position() + capsule->center * transform().LossyScale();
}

float PlayerCharacter::GetColliderRadius() const {
  engine::CapsuleCollider* capsule = Capsule();
  glm::vec3 scale = transform().LossyScale();
  return (capsule ? capsule->radius : 0.5f) * (scale.x + scale.y) * 0.5f;
}

float PlayerCharacter::GetColliderHeightRadius() const {
  engine::CapsuleCollider* capsule = Capsule();
  // Half the scaled height plus the extra detection distance: height 2, scale 1 and an extra 0.1
  // give 1.1, measured from the collider's centre.
  return ground_detect_dist +
         (capsule ? capsule->height : 2.0f) * transform().LossyScale().y * 0.5f;
}

bool PlayerCharacter::IsDead() const {
  PlayerCharacterCombat* combat = gameObject().GetComponent<PlayerCharacterCombat>();
  return combat && combat->IsDead();
}

// The movement modes answer for themselves; a character without one of them
// never rides, swims, climbs or jumps. Fishing is the busy action's own word.
bool PlayerCharacter::IsFishing() const {
  return is_busy && busy_action && busy_action->IsFishing();
}

bool PlayerCharacter::IsRiding() const {
  const auto* ride = gameObject().GetComponent<PlayerCharacterRide>();
  return ride && ride->IsRiding();
}

const Mount* PlayerCharacter::RiddenMount() const {
  const auto* ride = gameObject().GetComponent<PlayerCharacterRide>();
  return ride && ride->IsRiding() ? ride->GetAnimal() : nullptr;
}

bool PlayerCharacter::IsSwimming() const {
  const auto* swim = gameObject().GetComponent<PlayerCharacterSwim>();
  return swim && swim->IsSwimming();
}

bool PlayerCharacter::IsClimbing() const {
  const auto* climb = gameObject().GetComponent<PlayerCharacterClimb>();
  return climb && climb->IsClimbing();
}

bool PlayerCharacter::IsJumping() const {
  const auto* jump = gameObject().GetComponent<PlayerCharacterJump>();
  return jump && jump->IsJumping();
}

Selectable* PlayerCharacter::GetAutoSelectTarget() const {
  return auto_move_target.Get();
}

bool PlayerCharacter::IsNearGroup(const GroupData* group) const {
  // The search range is so wide that the object's own use range decides the answer. Just the
  // nearest member of the group is tested.
  Selectable* select = Selectable::GetNearestGroup(group, GetPosition(), kNearGroupRange);
  return select && select->IsInUseRange(this);
}

engine::Rigidbody* PlayerCharacter::Body() const {
  return body_.Get();
}

engine::CapsuleCollider* PlayerCharacter::Capsule() const {
  return capsule_.Get();
}

// ---- the player's record ----

PlayerCharacterData* PlayerCharacter::Data() const {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetPlayerCharacter(player_id) : nullptr;
}

std::shared_ptr<InventoryData> PlayerCharacter::GetInventoryData() const {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetInventory(InventoryType::Inventory, player_id) : nullptr;
}

std::shared_ptr<InventoryData> PlayerCharacter::GetEquipData() const {
  PlayerData* record = PlayerData::Get();
  return record ? record->GetEquipInventory(InventoryType::Equipment, player_id) : nullptr;
}

// ---- look-ups ----

PlayerCharacter* PlayerCharacter::Get(int id) {
  // If two characters share an id, the one earlier in the list is returned.
  for (PlayerCharacter* character : players_list.All())
    if (character->player_id == id) return character;
  return nullptr;
}

PlayerCharacter* PlayerCharacter::GetFirst() {
  return player_first.Get();
}

const std::vector<PlayerCharacter*>& PlayerCharacter::GetAll() {
  return players_list.All();
}

PlayerCharacter* PlayerCharacter::GetNearest(glm::vec3 pos, float range) {
  return players_list.GetNearest(pos, range);
}

} // namespace Furrowkin
