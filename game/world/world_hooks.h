#pragma once
// The places where world objects call into the subsystems built on top of
// them: the HUD's selected slot, the world action menu, the pointer's ray
// cast, the climbing mode and the makers of run-time world objects. Each
// subsystem fills its own slot from its source file, once, e.g.
//
//   static const bool kHooked = [] {
//     WorldHooks::Get().show_action_selector = &ShowWorldSelector;
//     return true;
//   }();
//
// so that game/world includes none of them. An empty slot is skipped: an
// object used without a HUD has no selected item, one without a menu opens
// none.

#include "engine/core/handle.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
}

namespace Furrowkin {

class CraftData;
class ItemData;
class ItemSlot;
class Ladder;
class PlayerCharacter;
class Selectable;
class SpawnData;

struct WorldHooks {
  // ---- the player's HUD ----
  // The inventory slot selected in the character's HUD, or nullptr (also
  // when the character has no HUD).
  std::function<ItemSlot*(PlayerCharacter* character)> selected_slot;
  // The item a slot holds, or nullptr.
  std::function<const ItemData*(ItemSlot* slot)> slot_item;
  // Clears the selection of the character's HUD after a merge ran.
  std::function<void(PlayerCharacter* character)> cancel_selection;

  // ---- the world action menu ----
  std::function<void(PlayerCharacter* character, Selectable* select, glm::vec3 pos)>
      show_action_selector;

  // ---- the pointer controls ----
  // Every selectable whose collider the pointer's ray hits on the
  // selectable layers this frame.
  std::function<std::vector<Selectable*>()> pointer_selectables;

  // ---- the climbing mode ----
  // Starts climbing when the character has a climbing mode; false otherwise.
  std::function<bool(PlayerCharacter* character, Ladder* ladder)> climb_ladder;

  // ---- run-time world objects ----
  std::function<engine::GameObject*(const CraftData* data, glm::vec3 pos)> create_craftable;
  std::function<engine::GameObject*(const SpawnData* data, glm::vec3 pos)> create_spawnable;
  // A dropped item of `quantity` units.
  std::function<engine::GameObject*(const ItemData* item, glm::vec3 pos, int quantity)> create_item;

  static WorldHooks& Get();
};

} // namespace Furrowkin
