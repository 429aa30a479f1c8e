#pragma once
// The player's crafting and building.
//
// It decides whether a recipe can be made now (materials, fillers,
// requirements, a station or tool near, energy), pays for it, runs the timed
// craft and creates the result: an item into the inventory, or a
// construction, plant or creature in front of the player. Building goes
// through a placement ghost (a Buildable in building mode) that follows the
// pointer until the player picks a spot, walks there and builds it; a build
// takes the recipe's craft duration like any craft, and walking away cancels
// it before anything is paid. What the player has crafted and learnt is kept
// in the player record.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/core/inventory_slot.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class Buildable;
class CharacterData;
class Construction;
class CraftStation;
class ConstructionData;
class CraftData;
class Craftable;
class GroupData;
class InventoryData;
class Item;
class ItemData;
class Plant;
class PlantData;
class PlayerCharacter;

class PlayerCharacterCraft : public engine::Component {
public:
  // ---- settings ----
  float build_range = 2.0f;                   // the player's own reach, added to each buildable's
  float craft_energy = 1.0f;                  // needed to craft, and paid per craft
  float build_energy = 2.0f;                  // paid per build
  std::vector<const GroupData*> craft_groups; // recipe categories away from any station

  FK_REFLECT(PlayerCharacterCraft)
  FK_FIELD(build_range)
  FK_FIELD(craft_energy)
  FK_FIELD(build_energy)
  FK_FIELD(craft_groups)
  FK_REFLECT_END

  // ---- events ----
  engine::Event<const CraftData*> onCraft; // after something was crafted
  engine::Event<Buildable*> onBuild;       // after a build was placed

  // ---- run-time state ----
  engine::Handle<PlayerCharacter> character;
  engine::Handle<Buildable> current_buildable; // the ghost in build mode
  const CraftData* current_build_data = nullptr;
  const CraftData* current_crafting = nullptr; // also set while a placed ghost is built
  engine::Handle<engine::GameObject> craft_progress;
  float build_timer = 0.0f; // seconds since build mode started
  float craft_timer = 0.0f; // seconds since crafting started
  bool clicked_build = false;
  InventorySlot build_pay_slot; // set: the build is paid with one item of this slot

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;

  // The crafting of the live character with this id, or nullptr.
  static PlayerCharacterCraft* Get(int player_id);
  // The first player places a construction or seed (the pointer and the
  // touch joystick leave the world alone then).
  static bool IsFirstPlayerBuilding();

  // ---- tests ----
  bool CanCraft(const CraftData* item, bool skip_cost = false, bool skip_near = false) const;
  bool CanCraft(const CraftData* item, const InventorySlot& pay_slot, bool skip_near) const;
  bool HasCraftCost(const CraftData* item) const;
  bool HasCraftNear(const CraftData* item) const;
  // The slot holds an item whose build data is `item`.
  bool HasCraftPaySlot(const CraftData* item, const InventorySlot& pay_slot) const;
  // Owned items for an item requirement, live objects of the data otherwise.
  int CountRequirements(const CraftData* requirement) const;

  bool IsBuildMode() const;
  bool CanBuild() const; // in build mode for more than half a second
  bool ClickedBuild() const { return clicked_build; }
  bool IsInBuildRange() const;
  bool IsCrafting() const { return current_crafting != nullptr; }
  float GetCraftProgress() const;
  // The build reach of the ghost for this player (the own reach without one).
  float GetBuildRange() const;

  Buildable* GetCurrentBuildable() const;
  const CraftData* GetCurrentCrafting() const { return current_crafting; }
  PlayerCharacter* GetCharacter() const;
  // The nearest crafting station whose range reaches the player, or nullptr.
  CraftStation* GetCraftStation() const;
  // The recipe categories on offer: that station's, else the player's own.
  std::vector<const GroupData*> GetCraftGroups() const;

  // ---- starting work ----
  // The craft button: build mode for constructions and plants, crafting otherwise.
  void StartCraftingOrBuilding(const CraftData* data);
  void StartCrafting(const CraftData* data);
  void CraftBuildMode(const CraftData* data);
  void CraftConstructionBuildMode(const ConstructionData* data);
  void CraftPlantBuildMode(const PlantData* data, int stage);
  void CraftCharacterBuildMode(const CharacterData* data);
  // Build mode for the item at the slot, paid with one item of that slot.
  void BuildItemBuildMode(std::shared_ptr<InventoryData> inventory, int slot);
  // A click on the ground in build mode: fixes the ghost there and walks to it.
  void BuildMoveAt(glm::vec3 pos);
  // Builds the ghost where it stands / at `pos` (the craft duration runs first).
  void StartCraftBuilding();
  void StartCraftBuilding(glm::vec3 pos);

  // ---- completing ----
  void CompleteCrafting();
  void CompleteBuilding();
  void CompleteBuilding(glm::vec3 pos);
  Craftable* CraftCraftable(const CraftData* data, bool skip_cost);
  Item* CraftItem(const ItemData* item, bool skip_cost);
  Construction* CraftConstruction(const ConstructionData* construct, bool skip_cost);
  Plant* CraftPlant(const PlantData* plant, int stage, bool skip_cost);
  Craftable* CraftCharacter(const CharacterData* creature, bool skip_cost);
  // Places the item at the slot straight from the inventory, without a ghost.
  void BuildItem(InventoryData* inventory, int slot);

  // ---- cancelling ----
  void CancelCrafting();
  void CancelBuilding();

  // ---- paying ----
  void PayCraftingCost(const CraftData* item, bool build);
  void PayCraftingCost(const CraftData* item, const InventorySlot& pay_slot, bool build);

  // ---- learning and counts (the player record) ----
  void LearnCraft(const std::string& craft_id);
  bool HasLearnt(const std::string& craft_id) const;
  int CountTotalCrafted(const CraftData* craft) const;
  void ResetCraftCount(const CraftData* craft);
  void ResetCraftCount();

private:
  void StartBuildMode(Buildable* ghost, const CraftData* data);
  void AfterCraft(const CraftData* data);
  void RemoveProgress();
  bool IsPaused() const;
};

} // namespace Furrowkin
