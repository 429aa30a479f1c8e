#include "game/ui/item_drag_fx.h"

#include "game/actions/m_action.h"
#include "game/data/item_data.h"
#include "game/player/player_character.h"
#include "game/player/player_controls.h"
#include "game/player/player_controls_mouse.h"
#include "game/player/the_camera.h"
#include "game/ui/item_slot.h"
#include "game/ui/item_slot_panel.h"
#include "game/world/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"

#include <glm/geometric.hpp>

namespace Furrowkin {

FK_COMPONENT(ItemHintFX)
FK_COMPONENT(ItemDragFX)
FK_COMPONENT(ItemSelectedFX)
FK_COMPONENT(ItemMergeFX)

namespace {
constexpr float kHoverRange = 999.0f;
} // namespace

// ---- the shared pieces ----

void ItemHintFX::ShowGroup(bool visible) {
  engine::GameObject* group = icon_group.Get();
  if (group && group->ActiveSelf() != visible) group->SetActive(visible);
}

void ItemHintFX::ShowIcon(const ItemData* item) {
  engine::SpriteRenderer* sprite = icon.Get();
  if (!sprite) return;
  sprite->sprite = item ? item->icon : std::string();
  sprite->SetEnabled(item != nullptr);
}

void ItemHintFX::ShowTitle(const MAction* action) {
  engine::WorldText* text = title.Get();
  if (!text) return;
  text->SetEnabled(action != nullptr);
  text->text = action ? action->title : std::string();
}

void ItemHintFX::PlaceAt(glm::vec3 pos) {
  TheCamera* camera = TheCamera::Get();
  glm::vec3 front = camera ? camera->GetFacingFront() : glm::vec3(0.0f);
  if (glm::length(front) > 0.01f)
    transform().SetPositionAndRotation(pos, engine::mathf::LookRotation(front));
  else
    transform().SetPosition(pos);
}

// ---- drag ----

void ItemDragFX::Awake() {
  instance_ = this;
  ShowGroup(false);
  ShowTitle(nullptr);
}

void ItemDragFX::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

ItemDragFX* ItemDragFX::Get() {
  return instance_.Get();
}

ItemSlot* ItemDragFX::FindSlot() const {
  return ItemSlotPanel::GetDragSlotInAllPanels();
}

bool ItemDragFX::ShowsIcon(bool has_slot) const {
  PlayerControls* controls = PlayerControls::GetFirst();
  return has_slot && !(controls && controls->IsGamePad());
}

const MAction* ItemDragFX::MergeAction(PlayerCharacter* player, ItemSlot* slot, Selectable* select,
                                       bool object_fallback, bool range_test) {
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  if (!item || !select || !player) return nullptr;
  const MAction* action =
      item->FindMergeAction([select](const GroupData* group) { return select->HasGroup(group); });
  if (!action && object_fallback) action = select->FindMergeAction(item);
  if (!action) return nullptr;
  if (range_test && !select->IsInUseRange(player)) return nullptr;
  return action->CanDoAction(player, slot, select) ? action : nullptr;
}

void ItemDragFX::Update() {
  Step();
}

void ItemDragFX::Step() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    PlaceAt(mouse->GetMouseWorldPosition());

  timer += engine::Time::DeltaTime();
  if (timer > refresh_rate) {
    timer = 0.0f;
    current_slot = FindSlot();
    current_select = Selectable::GetNearestHover(transform().Position(), kHoverRange);
  }

  ItemSlot* slot = current_slot.Get();
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  ShowTitle(MergeAction(PlayerCharacter::GetFirst(), slot, current_select.Get(), ObjectFallback(),
                        RangeTest()));
  ShowGroup(ShowsIcon(slot != nullptr));
  ShowIcon(item);
}

// ---- selected ----

void ItemSelectedFX::Awake() {
  selected_instance_ = this;
  ShowGroup(false);
  ShowTitle(nullptr);
}

void ItemSelectedFX::OnDestroy() {
  if (selected_instance_.Get() == this) selected_instance_.Reset();
}

ItemSelectedFX* ItemSelectedFX::Get() {
  return selected_instance_.Get();
}

ItemSlot* ItemSelectedFX::FindSlot() const {
  return ItemSlotPanel::GetSelectedSlotInAllPanels();
}

// ---- merge marker ----

void ItemMergeFX::Update() {
  Selectable* select = target.Get();
  if (!select) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  ShowGroup(false);
  if (!select->IsActive()) return;
  PlaceAt(select->GetPosition());
  ItemSlot* slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  if (!item) return;
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    const MAction* action = ItemDragFX::MergeAction(player, slot, select, false, false);
    if (!action) continue;
    ShowGroup(true);
    ShowIcon(item);
    ShowTitle(action);
    return;
  }
}

} // namespace Furrowkin
