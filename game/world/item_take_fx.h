#pragma once
// The icon that flies from a picked-up object into its inventory slot on the
// HUD (or, for a coin, to the gold counter), shrinking as it arrives. Made
// from the asset list's item-take template at the object's place; it changes
// nothing in the game. It vanishes when it arrives, when the slot it flies to
// empties on the way, or after 2 seconds in any case.
//
// The HUD is drawn over the view: the icon heads for the point under the
// slot on the screen at half its starting distance from the camera (at
// least kScreenDepth), so it is seen crossing the screen toward the slot.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/core/inventory_data.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class SpriteRenderer;
}

namespace Furrowkin {

class ItemData;

class ItemTakeFX : public engine::Component {
public:
  static constexpr float kLifetime = 2.0f;
  static constexpr float kArrived = 0.1f;
  static constexpr float kScreenDepth = 1.5f;

  // ---- settings ----
  engine::Handle<engine::SpriteRenderer> icon; // empty: the one on this object
  float fx_speed = 10.0f;

  FK_REFLECT(ItemTakeFX)
  FK_FIELD(icon)
  FK_FIELD(fx_speed)
  FK_REFLECT_END

  // ---- run-time state ----
  glm::vec3 start_pos{0.0f};
  glm::vec3 start_scale{1.0f};
  InventoryType inventory_target = InventoryType::None;
  std::string inventory_uid;
  int slot_target = -1;
  int target_player = 0;
  float timer = 0.0f;
  bool is_coin = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetItem(const ItemData* item, const InventoryData* inventory, int slot);
  void SetCoin(const ItemData* item, int player_id);

  // Made by the inventory when something is taken from the world; nothing
  // without a template or an item.
  static void DoTakeFX(glm::vec3 pos, const ItemData* item, const InventoryData* inventory,
                       int target_slot);
  static void DoCoinTakeFX(glm::vec3 pos, const ItemData* item, int player_id);

  // One step toward `target`: the new position and scale, and whether the
  // icon has arrived. The scale shrinks with the distance left against the
  // whole way; a way of no length is an arrival (nothing is divided by it).
  struct Step {
    glm::vec3 position;
    glm::vec3 scale;
    bool arrived;
  };
  static Step MoveStep(glm::vec3 pos, glm::vec3 target, glm::vec3 start_pos, glm::vec3 start_scale,
                       float max_move);

private:
  // The world point under this screen position, `depth` ahead.
  static bool ScreenTarget(glm::vec2 screen, float depth, glm::vec3* world);
  float depth_ = kScreenDepth;
  void SetIcon(const ItemData* item);
};

} // namespace Furrowkin
