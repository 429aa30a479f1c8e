#include "game/world/item_take_fx.h"

#include "game/core/asset_data.h"
#include "game/core/game_ui.h"
#include "game/data/item_data.h"

#include "engine/content/template.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/ray.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(ItemTakeFX)

void ItemTakeFX::Awake() {
  if (!icon.Get()) icon = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
  start_pos = transform().Position();
  start_scale = transform().LocalScale();
  if (engine::Camera* camera = engine::Camera::Main())
    depth_ =
        std::max(kScreenDepth, 0.5f * glm::distance(camera->transform().Position(), start_pos));
}

void ItemTakeFX::Start() {
  // An item effect that knows no slot has nowhere to go.
  if (!is_coin && slot_target < 0) engine::GameObject::Destroy(&gameObject());
}

void ItemTakeFX::Update() {
  timer += engine::Time::DeltaTime();
  if (timer > kLifetime) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  GameUI* ui = GameUI::Get();
  glm::vec2 screen(0.0f);
  bool filled = true;
  bool found = false;
  if (ui) {
    found = is_coin ? ui->GetGoldScreenPos(target_player, &screen)
                    : ui->GetSlotScreenPos(inventory_uid, slot_target, &screen, &filled);
  }
  if (!is_coin && found && !filled) {
    // The slot emptied on the way: nothing to fly to.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  glm::vec3 target(0.0f);
  if (!found || !ScreenTarget(screen, depth_, &target)) return;

  Step step = MoveStep(transform().Position(), target, start_pos, start_scale,
                       fx_speed * engine::Time::DeltaTime());
  transform().SetPosition(step.position);
  transform().SetLocalScale(step.scale);
  if (engine::Camera* camera = engine::Camera::Main()) {
    glm::vec3 front = camera->transform().Forward();
    if (glm::length(front) > 0.01f) transform().SetRotation(engine::mathf::LookRotation(front));
  }
  if (step.arrived) engine::GameObject::Destroy(&gameObject());
}

ItemTakeFX::Step ItemTakeFX::MoveStep(glm::vec3 pos, glm::vec3 target, glm::vec3 start_pos,
                                      glm::vec3 start_scale, float max_move) {
  const float left = glm::distance(pos, target);
  const float whole = glm::distance(start_pos, target);
  if (left < kArrived || whole < kArrived) return {target, start_scale * 0.0f, true};
  const float move = std::min(std::max(max_move, 0.0f), left);
  glm::vec3 next = pos + (target - pos) / left * move;
  const float remaining = left - move;
  return {next, start_scale * std::min(remaining / whole, 1.0f), remaining < kArrived};
}

bool ItemTakeFX::ScreenTarget(glm::vec2 screen, float depth, glm::vec3* world) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  engine::Ray ray = camera->ScreenPointToRay(screen);
  *world = ray.origin + glm::normalize(ray.direction) * depth;
  return true;
}

void ItemTakeFX::SetIcon(const ItemData* item) {
  engine::SpriteRenderer* sprite = icon.Get();
  if (sprite && item) sprite->sprite = item->icon;
}

void ItemTakeFX::SetItem(const ItemData* item, const InventoryData* inventory, int slot) {
  SetIcon(item);
  inventory_target = inventory ? inventory->type : InventoryType::None;
  inventory_uid = inventory ? std::string(inventory->uid) : std::string();
  slot_target = slot;
  is_coin = false;
}

void ItemTakeFX::SetCoin(const ItemData* item, int player_id) {
  SetIcon(item);
  target_player = player_id;
  is_coin = true;
}

void ItemTakeFX::DoTakeFX(glm::vec3 pos, const ItemData* item, const InventoryData* inventory,
                          int target_slot) {
  const engine::Template* fx = AssetData::Get().item_take_fx;
  if (!fx || !item) return;
  engine::GameObject* made = fx->Instantiate(pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (auto* take = made ? made->GetComponent<ItemTakeFX>() : nullptr)
    take->SetItem(item, inventory, target_slot);
}

void ItemTakeFX::DoCoinTakeFX(glm::vec3 pos, const ItemData* item, int player_id) {
  const engine::Template* fx = AssetData::Get().item_take_fx;
  if (!fx || !item) return;
  engine::GameObject* made = fx->Instantiate(pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (auto* take = made ? made->GetComponent<ItemTakeFX>() : nullptr)
    take->SetCoin(item, player_id);
}

} // namespace Furrowkin
