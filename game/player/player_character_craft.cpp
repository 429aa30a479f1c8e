#include "game/player/player_character_craft.h"
#include "game/world/craft_station.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "game/core/game_ui.h"
#include "game/core/player_data.h"
#include "game/core/the_audio.h"
#include "game/core/the_game.h"
#include "game/crops/plant.h"
#include "game/data/character_data.h"
#include "game/data/construction_data.h"
#include "game/data/item_data.h"
#include "game/data/plant_data.h"
#include "game/player/player_character.h"
#include "game/player/player_character_anim.h"
#include "game/player/player_character_attribute.h"
#include "game/player/player_character_inventory.h"
#include "game/player/player_controls.h"
#include "game/world/buildable.h"
#include "game/world/construction.h"
#include "game/world/item.h"
#include "game/world/s_object.h"
#include "game/world/selectable.h"

namespace Furrowkin {

FK_COMPONENT(PlayerCharacterCraft)

namespace {

constexpr float kCanBuildDelay = 0.5f;       // build mode must last this long before a build
constexpr float kProgressMinDuration = 0.1f; // shorter crafts show no progress widget
constexpr float kInstantDuration = 0.01f;    // shorter crafts complete at once
// Wide enough to find a candidate station; whether the player is close enough to it is decided by
// IsInUseRange in HasCraftNear.
constexpr float kNearSearchRange = 999.0f;
// Distance along the player's forward direction, used both for a new construction ghost and for a
// construction made without one.
constexpr float kConstructionAhead = 1.0f;
constexpr float kPlantAhead = 0.4f;
constexpr float kBuildBusyTime = 1.0f;
constexpr float kCraftVolume = 0.8f;

PlayerCharacterCraft* CraftOf(PlayerCharacter& character) {
  return character.gameObject().GetComponent<PlayerCharacterCraft>();
}

// Accepts nullptr, so callers can pass character.Get() unchecked and test only the returned
// inventory.
PlayerCharacterInventory* InventoryOf(const PlayerCharacter* character) {
  return character ? character->gameObject().GetComponent<PlayerCharacterInventory>() : nullptr;
}

void PlaySound(const std::string& sound) {
  if (TheAudio* audio = TheAudio::Get(); audio && !sound.empty())
    audio->PlaySFX("craft", sound, kCraftVolume);
}

void CancelHudSelection(PlayerCharacter* character) {
  if (GameUI* ui = GameUI::Get(); ui && character) ui->CancelSelection(character->player_id);
}

} // namespace

bool PlayerCharacterCraft::IsFirstPlayerBuilding() {
  PlayerCharacter* first = PlayerCharacter::GetFirst();
  PlayerCharacterCraft* craft = first ? CraftOf(*first) : nullptr;
  return craft && craft->IsBuildMode();
}

// ---- lifecycle ----

void PlayerCharacterCraft::Awake() {
  // Start, Update and the other methods all reach the player through this handle, so it has to be
  // set before any of them runs.
  character = engine::Handle<PlayerCharacter>(gameObject().GetComponent<PlayerCharacter>());
}

// A build placed plays the avatar's build animation (the HUD's cancelled
// selection drops a ghost: PlayerUI::CancelSelection).
void PlayerCharacterCraft::Start() {
  if (PlayerCharacterAnim* anim = gameObject().GetComponent<PlayerCharacterAnim>()) {
    engine::Handle<PlayerCharacterAnim> target(anim);
    onBuild.AddListener(this, [target](Buildable*) {
      if (PlayerCharacterAnim* a = target.Get()) a->OnBuild();
    });
  }
}

PlayerCharacterCraft* PlayerCharacterCraft::Get(int player_id) {
  PlayerCharacter* player = PlayerCharacter::Get(player_id);
  return player ? CraftOf(*player) : nullptr;
}

bool PlayerCharacterCraft::IsPaused() const {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

// Both timers stand still while the game is paused or the player is dead. The cancelling checks
// run before the completion check, so a craft that is cancelled in the frame its time runs out is
// neither paid nor finished.
void PlayerCharacterCraft::Update() {
  PlayerCharacter* player = character.Get();
  if (IsPaused() || !player || player->IsDead()) return;

  float delta = engine::Time::DeltaTime();
  build_timer += delta;
  craft_timer += delta;

  if (const PlayerControls* controls = PlayerControls::Get(player->player_id);
      controls && (controls->IsPressUICancel() || controls->IsPressPause()))
    CancelBuilding();

  // StartCrafting stops the player first, so movement seen here began after the craft did.
  // CancelCrafting also removes the ghost if one was being built.
  if (IsCrafting() && player->IsMoving()) CancelCrafting();
  if (IsCrafting() && craft_timer > current_crafting->craft_duration) CompleteCrafting();
}

// ---- tests ----

bool PlayerCharacterCraft::CanCraft(const CraftData* item, bool skip_cost, bool skip_near) const {
  const PlayerCharacter* player = character.Get();
  if (!item || !player || player->IsDead()) return false;
  // The energy test applies even when cost and station are both skipped. A player without a record
  // cannot craft at all.
  const PlayerCharacterData* data = player->Data();
  if (!data || data->GetAttributeValue(AttributeType::Energy) < craft_energy) return false;
  return (skip_cost || HasCraftCost(item)) && (skip_near || HasCraftNear(item));
}

// A slot holding the matching item stands in for the materials only; energy is still required, and
// the station too unless skip_near is set. With an empty or unrelated slot the full recipe cost is
// checked.
bool PlayerCharacterCraft::CanCraft(const CraftData* item, const InventorySlot& pay_slot,
                                    bool skip_near) const {
  bool has_pay_slot = HasCraftPaySlot(item, pay_slot);
  return CanCraft(item, has_pay_slot, skip_near);
}

bool PlayerCharacterCraft::HasCraftPaySlot(const CraftData* item,
                                           const InventorySlot& pay_slot) const {
  const ItemData* paid_with = pay_slot.GetItem();
  return item && paid_with && paid_with->GetBuildData() == item;
}

// Items named by the recipe count toward their groups first, so that a
// filler of a group needs items beyond those.
bool PlayerCharacterCraft::HasCraftCost(const CraftData* item) const {
  PlayerCharacterInventory* inventory = InventoryOf(character.Get());
  if (!item || !inventory) return false;
  CraftCostData cost = item->GetCraftCost();
  bool can_craft = true;

  // Totals per group what the named items will use up. A recipe naming 2 of an item from a group
  // plus 1 filler of that group needs 3 items of the group, because the same 2 cannot also serve
  // as filler.
  CraftCountList<GroupData> group_needed;
  for (const auto& [need, quantity] : cost.craft_items) {
    // An empty item or filler entry is ignored, whereas an empty requirement counts as 0 owned and
    // blocks the recipe if its quantity is above 0.
    if (!need) continue;
    if (inventory->CountItem(need) < quantity) can_craft = false;
    for (const GroupData* group : need->groups) group_needed.Add(group, quantity);
  }
  for (const auto& [group, quantity] : cost.craft_fillers) {
    if (!group) continue;
    if (inventory->CountItemInGroup(group) < group_needed.Count(group) + quantity)
      can_craft = false;
  }
  // Requirements only have to be present; PayCraftingCost does not take them.
  for (const auto& [requirement, quantity] : cost.craft_requirements) {
    if (CountRequirements(requirement) < quantity) can_craft = false;
  }
  return can_craft;
}

// A recipe without a group can be made anywhere. Otherwise either the nearest station of the group
// must be within use range, or the player must have an item of that group equipped, which works as
// a portable station.
bool PlayerCharacterCraft::HasCraftNear(const CraftData* item) const {
  const PlayerCharacter* player = character.Get();
  if (!item || !player) return false;
  const GroupData* near = item->craft_near;
  if (!near) return true;
  Selectable* station = Selectable::GetNearestGroup(near, player->GetPosition(), kNearSearchRange);
  if (station && station->IsInUseRange(player)) return true;
  std::shared_ptr<InventoryData> equipment = player->GetEquipData();
  return equipment && equipment->HasItemInGroup(near);
}

int PlayerCharacterCraft::CountRequirements(const CraftData* requirement) const {
  if (!requirement) return 0;
  if (const ItemData* item = requirement->GetItem()) {
    PlayerCharacterInventory* inventory = InventoryOf(character.Get());
    return inventory ? inventory->CountItem(item) : 0;
  }
  return SObject::CountSceneObjects(requirement);
}

// A valid handle is not enough: the Buildable must also still be in its building state, so an
// object already finished does not count.
bool PlayerCharacterCraft::IsBuildMode() const {
  const Buildable* ghost = current_buildable.Get();
  return ghost && ghost->IsBuilding();
}

bool PlayerCharacterCraft::CanBuild() const {
  // StartBuildMode sets the timer to zero, so the delay is counted anew for each ghost.
  return IsBuildMode() && build_timer > kCanBuildDelay;
}

// Measures from the player's interact center to where the ghost stands now, not to a position
// about to be tried. A distance exactly equal to the range is out of range.
bool PlayerCharacterCraft::IsInBuildRange() const {
  Buildable* ghost = current_buildable.Get();
  PlayerCharacter* player = character.Get();
  if (!ghost || !player) return false;
  float dist = glm::distance(player->GetInteractCenter(), ghost->transform().Position());
  return dist < ghost->GetBuildRange(player);
}

float PlayerCharacterCraft::GetBuildRange() const {
  Buildable* ghost = current_buildable.Get();
  PlayerCharacter* player = character.Get();
  return ghost && player ? ghost->GetBuildRange(player) : build_range;
}

// Returns the elapsed share of the craft: 1.5 seconds into a 3 second craft gives 0.5. Durations
// up to kInstantDuration give 0, which also keeps a zero duration out of the division.
float PlayerCharacterCraft::GetCraftProgress() const {
  if (current_crafting && current_crafting->craft_duration > kInstantDuration)
    return craft_timer / current_crafting->craft_duration;
  return 0.0f;
}

Buildable* PlayerCharacterCraft::GetCurrentBuildable() const {
  return current_buildable.Get();
}

PlayerCharacter* PlayerCharacterCraft::GetCharacter() const {
  return character.Get();
}

CraftStation* PlayerCharacterCraft::GetCraftStation() const {
  const PlayerCharacter* player = character.Get();
  return player ? CraftStation::GetNearestInRange(player->GetPosition()) : nullptr;
}

std::vector<const GroupData*> PlayerCharacterCraft::GetCraftGroups() const {
  if (CraftStation* station = GetCraftStation()) return station->craft_groups;
  return craft_groups;
}

// ---- starting work ----

void PlayerCharacterCraft::StartCraftingOrBuilding(const CraftData* data) {
  // This is where the station is checked for a build; the later build steps pass skip_near, so the
  // ghost may be placed away from it.
  if (!CanCraft(data, false, false)) return;
  if (const ConstructionData* construct = data->GetConstruction())
    CraftConstructionBuildMode(construct);
  else if (const PlantData* plant = data->GetPlant())
    CraftPlantBuildMode(plant, 0);
  else
    StartCrafting(data);
  PlaySound(data->craft_sound);
}

void PlayerCharacterCraft::StartCrafting(const CraftData* data) {
  PlayerCharacter* player = character.Get();
  if (!data || current_crafting || !player) return;
  current_crafting = data;
  craft_timer = 0.0f;
  player->StopMove();

  if (data->craft_duration > kProgressMinDuration) RemoveProgress();
  if (engine::GameObject* ring = player->CreateActionProgress(data->craft_duration))
    craft_progress = ring->handle();
  if (data->craft_duration < kInstantDuration) CompleteCrafting();
}

void PlayerCharacterCraft::CraftBuildMode(const CraftData* data) {
  if (!data) return;
  if (const PlantData* plant = data->GetPlant())
    CraftPlantBuildMode(plant, 0);
  else if (const ConstructionData* construct = data->GetConstruction())
    CraftConstructionBuildMode(construct);
  else if (const CharacterData* creature = data->GetCharacter())
    CraftCharacterBuildMode(creature);
}

void PlayerCharacterCraft::CraftConstructionBuildMode(const ConstructionData* data) {
  PlayerCharacter* player = character.Get();
  if (!data || !player) return;
  // Destroys a previous ghost and stops a running craft before the new ghost exists.
  // StartBuildMode overwrites current_buildable without looking at it, so the old ghost would
  // otherwise stay in the world.
  CancelCrafting();
  glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kConstructionAhead;
  Construction* ghost = Construction::CreateBuildMode(data, pos);
  StartBuildMode(ghost ? ghost->GetBuildable() : nullptr, data);
}

void PlayerCharacterCraft::CraftPlantBuildMode(const PlantData* data, int stage) {
  PlayerCharacter* player = character.Get();
  if (!data || !player) return;
  // As for constructions, the earlier ghost has to go before the new one is created.
  CancelCrafting();
  Plant* ghost = Plant::CreateBuildMode(data, player->GetPosition(), stage);
  StartBuildMode(ghost ? ghost->GetBuildable() : nullptr, data);
}

// The creature's class sits above this layer: its preview comes from the
// craftable maker it registered.
void PlayerCharacterCraft::CraftCharacterBuildMode(const CharacterData* data) {
  PlayerCharacter* player = character.Get();
  if (!data || !player) return;
  CancelCrafting();
  glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kConstructionAhead;
  engine::GameObject* ghost = Craftable::CreateCharacterBuildMode(data, pos);
  Buildable* build = ghost ? ghost->GetComponent<Buildable>() : nullptr;
  if (ghost && !build) engine::GameObject::Destroy(ghost);
  if (!ghost) {
    engine::LogError("Cannot place " + data->id + ": no creature could be made of it");
    return;
  }
  StartBuildMode(build, data);
}

// Makes the ghost current and resets everything that belonged to the previous placement. The
// callers have already cancelled that placement and checked that data is not null. When the
// template yields no Buildable, the state is left as it was after that cancelling, with no ghost.
void PlayerCharacterCraft::StartBuildMode(Buildable* ghost, const CraftData* data) {
  PlayerCharacter* player = character.Get();
  if (!ghost) {
    engine::LogError("Cannot build " + data->id + ": its template has no Buildable");
    return;
  }
  ghost->StartBuild(player);
  current_buildable = engine::Handle<Buildable>(ghost);
  current_build_data = data;
  build_pay_slot = InventorySlot();
  clicked_build = false;
  build_timer = 0.0f;
}

void PlayerCharacterCraft::BuildItemBuildMode(std::shared_ptr<InventoryData> inventory, int slot) {
  if (!inventory) return;
  const ItemData* item = inventory->GetItem(slot);
  const CraftData* build = item ? item->GetBuildData() : nullptr;
  if (!build) return;
  CraftBuildMode(build);
  // StartBuildMode clears the pay slot, so it can be set only after build mode has begun. Nothing
  // is taken from the slot yet; CompleteBuilding removes the item.
  if (IsBuildMode()) build_pay_slot = InventorySlot(std::move(inventory), slot);
}

// Takes one spot per placement: once clicked_build is set, further clicks are ignored until the
// ghost is finished, cancelled or replaced. An InteractOnly player must already have the ghost in
// range.
void PlayerCharacterCraft::BuildMoveAt(glm::vec3 pos) {
  PlayerCharacter* player = character.Get();
  Buildable* ghost = current_buildable.Get();
  if (!player || !ghost || clicked_build) return;
  if (player->interact_type == PlayerInteractBehavior::InteractOnly && !IsInBuildRange()) return;
  // CheckIfCanBuild judges the ghost where it stands, so it is moved to the spot first. If the
  // spot is refused, clicked_build stays false and another one can be tried.
  ghost->SetBuildPositionTemporary(pos);
  if (!ghost->CheckIfCanBuild()) return;
  ghost->SetBuildPosition(pos);
  clicked_build = true;
  player->MoveTo(pos);
}

void PlayerCharacterCraft::StartCraftBuilding() {
  if (Buildable* ghost = current_buildable.Get()) StartCraftBuilding(ghost->transform().Position());
}

void PlayerCharacterCraft::StartCraftBuilding(glm::vec3 pos) {
  PlayerCharacter* player = character.Get();
  Buildable* ghost = current_buildable.Get();
  if (!player || !ghost || !current_build_data || current_crafting) return;
  // Checked before the timer starts, so the player does not wait through a craft that cannot be
  // paid. The pay slot, if set, replaces the materials here as well.
  if (!CanCraft(current_build_data, build_pay_slot, true)) return;
  ghost->SetBuildPositionTemporary(pos);
  if (!ghost->CheckIfCanBuild()) return;
  ghost->SetBuildPosition(pos);
  player->FaceTorward(pos);
  // Makes current_crafting equal to current_build_data, which is how CancelBuilding recognises
  // that the running craft belongs to the ghost.
  StartCrafting(current_build_data);
}

// ---- completing ----

void PlayerCharacterCraft::CompleteCrafting() {
  if (!current_crafting) return;
  // A current ghost decides the route. CompleteBuilding may still refuse, for instance if the spot
  // is blocked by now; the craft then ends unpaid and the ghost remains.
  if (Buildable* ghost = current_buildable.Get())
    CompleteBuilding(ghost->transform().Position());
  else
    CraftCraftable(current_crafting, false);
  // Cleared only after the result is made, because CompleteBuilding reads the recipe from it and
  // returns at once when it is null.
  current_crafting = nullptr;
  RemoveProgress();
}

void PlayerCharacterCraft::CompleteBuilding() {
  if (Buildable* ghost = current_buildable.Get()) CompleteBuilding(ghost->transform().Position());
}

// Works only during a craft, since the recipe comes from current_crafting. All tests come before
// the payment, so a refusal costs nothing: materials may have been used up, or the spot blocked,
// while the timer ran.
void PlayerCharacterCraft::CompleteBuilding(glm::vec3 pos) {
  PlayerCharacter* player = character.Get();
  Buildable* ghost = current_buildable.Get();
  const CraftData* data = current_crafting;
  if (!player || !ghost || !data || !CanCraft(data, build_pay_slot, true)) return;
  ghost->SetBuildPositionTemporary(pos);
  if (!ghost->CheckIfCanBuild()) return;
  ghost->SetBuildPosition(pos);
  player->FaceTorward(pos);

  // A build paid from a slot costs one item of that slot and leaves the recipe's materials and
  // build_energy untouched.
  if (build_pay_slot.inventory)
    build_pay_slot.inventory->RemoveItemAt(build_pay_slot.slot, 1);
  else
    PayCraftingCost(data, true);

  ghost->FinishBuild();
  AfterCraft(data);

  // The handle must be empty before the HUD selection is cancelled: the listener added in Start
  // calls CancelBuilding, which would destroy the finished object if it were still current. The
  // local pointer keeps it at hand for the sound and the event.
  current_buildable.Reset();
  current_build_data = nullptr;
  build_pay_slot = InventorySlot();
  clicked_build = false;
  player->StopAutoMove();
  CancelHudSelection(player);
  PlaySound(ghost->build_audio);
  onBuild.Invoke(ghost);
  player->TriggerBusy(kBuildBusyTime);
}

Craftable* PlayerCharacterCraft::CraftCraftable(const CraftData* data, bool skip_cost) {
  if (!data) return nullptr;
  if (const ItemData* item = data->GetItem()) return CraftItem(item, skip_cost);
  if (const ConstructionData* construct = data->GetConstruction())
    return CraftConstruction(construct, skip_cost);
  if (const PlantData* plant = data->GetPlant()) return CraftPlant(plant, 0, skip_cost);
  if (const CharacterData* creature = data->GetCharacter())
    return CraftCharacter(creature, skip_cost);
  return nullptr;
}

// Returns the item only when it was dropped on the ground; null means either that nothing was made
// or that the inventory took it.
Item* PlayerCharacterCraft::CraftItem(const ItemData* item, bool skip_cost) {
  PlayerCharacter* player = character.Get();
  PlayerCharacterInventory* inventory = InventoryOf(player);
  if (!inventory || !CanCraft(item, skip_cost, false)) return nullptr;
  if (!skip_cost) PayCraftingCost(item, false);

  Item* dropped = nullptr;
  // Room is tested after the payment, so space freed by the used materials counts. It is all or
  // nothing: if the whole craft_quantity does not fit, all of it is dropped at the player's feet.
  if (inventory->CanTakeItem(item, item->craft_quantity))
    inventory->GainItem(item, item->craft_quantity);
  else
    dropped = Item::Create(item, player->GetPosition(), item->craft_quantity);
  AfterCraft(item);
  onCraft.Invoke(item);
  return dropped;
}

// Makes the construction at once in front of the player, with no ghost and no CheckIfCanBuild
// test. The cost is checked again here because the timed craft may have started long before.
Construction* PlayerCharacterCraft::CraftConstruction(const ConstructionData* construct,
                                                      bool skip_cost) {
  PlayerCharacter* player = character.Get();
  if (!player || !CanCraft(construct, skip_cost, false)) return nullptr;
  if (!skip_cost) PayCraftingCost(construct, false);
  glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kConstructionAhead;
  Construction* built = Construction::Create(construct, pos);
  AfterCraft(construct);
  onCraft.Invoke(construct);
  return built;
}

// Works like CraftConstruction but sets the plant closer to the player, at the given growth stage.
Plant* PlayerCharacterCraft::CraftPlant(const PlantData* plant, int stage, bool skip_cost) {
  PlayerCharacter* player = character.Get();
  if (!player || !CanCraft(plant, skip_cost, false)) return nullptr;
  if (!skip_cost) PayCraftingCost(plant, false);
  glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kPlantAhead;
  Plant* sown = Plant::Create(plant, pos, stage);
  AfterCraft(plant);
  onCraft.Invoke(plant);
  return sown;
}

Craftable* PlayerCharacterCraft::CraftCharacter(const CharacterData* creature, bool skip_cost) {
  PlayerCharacter* player = character.Get();
  if (!player || !CanCraft(creature, skip_cost, false)) return nullptr;
  if (!skip_cost) PayCraftingCost(creature, false);
  glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kConstructionAhead;
  engine::GameObject* made = Craftable::CreateCharacter(creature, pos);
  AfterCraft(creature);
  onCraft.Invoke(creature);
  return made ? made->GetComponent<Craftable>() : nullptr;
}

void PlayerCharacterCraft::BuildItem(InventoryData* inventory, int slot) {
  if (!inventory) return;
  std::shared_ptr<InventoryItemData> stack = inventory->GetInventoryItem(slot);
  const ItemData* item = inventory->GetItem(slot);
  const CraftData* build = item ? item->GetBuildData() : nullptr;
  // The item itself is the price, so the recipe cost is skipped, while energy and a needed station
  // are still tested.
  if (!stack || !build || !CanCraft(build, true, false)) return;

  // Copied before the removal, because the removal may change the stack. The copy supplies the
  // durability and uid if the item has to go back, and the durability for the construction.
  InventoryItemData taken = *stack;
  inventory->RemoveItemAt(slot, 1);
  Craftable* result = CraftCraftable(build, true);
  if (!result) {
    // Nothing could be made from it: the item goes back where it was.
    inventory->AddItemAt(taken.item_id, slot, 1, taken.durability, taken.uid);
    return;
  }
  // The cast gives null for a plant, so only constructions take over the wear of the item. The
  // value goes into the saved record, and is skipped if there is none.
  if (auto* construct = dynamic_cast<Construction*>(result); construct && item->HasDurability()) {
    if (std::shared_ptr<BuiltConstructionData> saved = construct->SaveData())
      saved->durability = taken.durability;
  }
  PlaySound(item->craft_sound);
  CancelHudSelection(character.Get());
}

// Shared by crafts and builds: adds one to the player's count for this recipe and grants its XP. A
// recipe that yields several items still counts once. The count and the XP are independent, so a
// missing record or attribute component skips only its own part.
void PlayerCharacterCraft::AfterCraft(const CraftData* data) {
  PlayerCharacter* player = character.Get();
  if (!player || !data) return;
  if (PlayerCharacterData* record = player->Data()) record->AddCraftCount(data->id, 1);
  if (PlayerCharacterAttribute* attributes =
          player->gameObject().GetComponent<PlayerCharacterAttribute>())
    attributes->GainXP(data->craft_xp_type, data->craft_xp);
}

// ---- cancelling ----

void PlayerCharacterCraft::CancelCrafting() {
  // Clearing the recipe first means CancelBuilding finds no running craft and only has to deal
  // with the ghost. Nothing was paid before completion, so there is nothing to give back.
  current_crafting = nullptr;
  RemoveProgress();
  CancelBuilding();
}

// A ghost that was being built stops its craft too: the craft would
// otherwise complete without a ghost and make the construction in front of
// the player.
void PlayerCharacterCraft::CancelBuilding() {
  Buildable* ghost = current_buildable.Get();
  // Calling this without a ghost is harmless, and a craft that has none keeps running.
  if (!ghost) return;
  if (current_crafting && current_crafting == current_build_data) {
    current_crafting = nullptr;
    RemoveProgress();
  }
  engine::GameObject::Destroy(&ghost->gameObject());
  current_buildable.Reset();
  current_build_data = nullptr;
  build_pay_slot = InventorySlot();
  clicked_build = false;
}

void PlayerCharacterCraft::RemoveProgress() {
  if (engine::GameObject* ring = craft_progress.Get()) engine::GameObject::Destroy(ring);
  craft_progress.Reset();
}

// ---- paying ----

void PlayerCharacterCraft::PayCraftingCost(const CraftData* item, bool build) {
  PlayerCharacter* player = character.Get();
  PlayerCharacterInventory* inventory = InventoryOf(player);
  if (!item || !inventory) return;
  CraftCostData cost = item->GetCraftCost();
  // Named items are taken before fillers, matching HasCraftCost, which sets them aside before
  // counting what is left for a group.
  for (const auto& [need, quantity] : cost.craft_items)
    if (need) inventory->UseItem(need, quantity);

  std::shared_ptr<InventoryData> main = player->GetInventoryData();
  std::shared_ptr<InventoryData> equipment = player->GetEquipData();
  std::shared_ptr<InventoryData> bag = inventory->GetBagData();
  for (const auto& [group, quantity] : cost.craft_fillers) {
    if (!group) continue;
    // Fillers are taken one at a time, looking again each time in the main inventory, then the
    // equipment, then the bag. With 2 matching items in the main inventory and 1 in the bag, a
    // filler of 3 uses the first two and then the one in the bag.
    for (int i = 0; i < quantity; ++i) {
      if (main && main->HasItemInGroup(group))
        inventory->UseItemInGroup(main.get(), group, 1);
      else if (equipment && equipment->HasItemInGroup(group))
        inventory->UseItemInGroup(equipment.get(), group, 1);
      else if (bag && bag->HasItemInGroup(group))
        inventory->UseItemInGroup(bag.get(), group, 1);
    }
  }

  float energy = build ? build_energy : craft_energy;
  if (PlayerCharacterAttribute* attributes =
          player->gameObject().GetComponent<PlayerCharacterAttribute>())
    attributes->AddAttribute(AttributeType::Energy, -energy);
}

void PlayerCharacterCraft::PayCraftingCost(const CraftData* item, const InventorySlot& pay_slot,
                                           bool build) {
  if (pay_slot.inventory)
    pay_slot.inventory->RemoveItemAt(pay_slot.slot, 1);
  else
    PayCraftingCost(item, build);
}

// ---- learning and counts ----

void PlayerCharacterCraft::LearnCraft(const std::string& craft_id) {
  PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr) record->UnlockID(craft_id);
}

// Reads the player record, so without a record nothing counts as learnt.
bool PlayerCharacterCraft::HasLearnt(const std::string& craft_id) const {
  PlayerCharacter* player = character.Get();
  const PlayerCharacterData* record = player ? player->Data() : nullptr;
  return record && record->IsIDUnlocked(craft_id);
}

int PlayerCharacterCraft::CountTotalCrafted(const CraftData* craft) const {
  PlayerCharacter* player = character.Get();
  const PlayerCharacterData* record = player ? player->Data() : nullptr;
  return record && craft ? record->GetCraftCount(craft->id) : 0;
}

void PlayerCharacterCraft::ResetCraftCount(const CraftData* craft) {
  PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr; record && craft)
    record->ResetCraftCount(craft->id);
}

void PlayerCharacterCraft::ResetCraftCount() {
  PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr) record->ResetCraftCount();
}

} // namespace Furrowkin
