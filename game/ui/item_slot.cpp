#include "game/ui/item_slot.h"

#include "game/core/inventory_data.h"
#include "game/data/item_data.h"
#include "game/ui/equip_panel.h"
#include "game/ui/equip_slot_ui.h"
#include "game/ui/item_slot_panel.h"
#include "game/ui/the_ui.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <string>

namespace Furrowkin {

FK_COMPONENT(ItemSlot)

namespace {

template <typename G> void Enable(const engine::Handle<G>& graphic, bool on) {
  if (G* g = graphic.Get()) g->SetEnabled(on);
}

} // namespace

void ItemSlot::Start() {
  UISlot::Start();
  animator = gameObject().GetComponent<engine::Animator>();
  if (engine::UIImage* h = highlight.Get()) {
    // Keeps the configured alpha as the full strength before Update starts changing it.
    highlight_opacity = h->color.a;
    h->SetEnabled(false);
  }
}

void ItemSlot::Update() {
  UpdateItemSlot();
}

void ItemSlot::UpdateItemSlot() {
  UpdateSlot();
  if (engine::UIImage* h = highlight.Get()) {
    // The key cursor shows the highlight faintly; a selection fully.
    bool on = selected || key_hover;
    h->SetEnabled(on);
    // With a configured alpha of 0.8, a selected slot gets 0.8 and one that only has the key
    // cursor gets 0.4.
    if (on) h->SetAlpha(selected ? highlight_opacity : highlight_opacity * 0.5f);
  }
}

// ---- drawing ----

void ItemSlot::SetSlot(const CraftData* data, int amount, bool sel) {
  if (data) {
    const CraftData* prev_item = item;
    int prev_quantity = quantity;
    item = data;
    quantity = amount;
    durability = 0.0f;
    if (engine::UIImage* i = icon.Get()) {
      i->SetSprite(data->icon);
      i->SetEnabled(true);
    }
    if (engine::Text* v = value.Get()) {
      v->SetText(engine::FormatNumber(amount));
      v->SetEnabled(amount > 1);
    }
    selected = sel;
    if (engine::Text* t = title.Get()) {
      t->SetSourceText(data->title);
      t->SetEnabled(sel);
    }
    Enable(default_icon, false);
    Enable(dura, false);
    Enable(filter, false);
    if (prev_quantity != amount || prev_item != data) AnimateGain();
  } else {
    item = nullptr;
    quantity = 0;
    durability = 0.0f;
    selected = false;
    Enable(icon, false);
    Enable(value, false);
    Enable(dura, false);
    Enable(filter, false);
    Enable(title, false);
    Enable(default_icon, true);
  }
  Show();
}

void ItemSlot::SetSlotCustom(const std::string& sicon, const std::string& stitle, int amount,
                             bool sel) {
  item = nullptr;
  quantity = amount;
  durability = 0.0f;
  if (engine::UIImage* i = icon.Get()) {
    if (!sicon.empty()) i->SetSprite(sicon);
    i->SetEnabled(!sicon.empty());
  }
  if (engine::Text* v = value.Get()) {
    v->SetText(engine::FormatNumber(amount));
    v->SetEnabled(amount > 1);
  }
  selected = sel;
  if (engine::Text* t = title.Get()) {
    t->SetSourceText(stitle);
    t->SetEnabled(sel);
  }
  Enable(dura, false);
  Enable(filter, false);
  Enable(default_icon, false);
  Show();
}

void ItemSlot::ShowTitle() {
  Enable(title, true);
}

void ItemSlot::SetDurability(int durability_percent, bool show_value) {
  durability = static_cast<float>(durability_percent);
  if (engine::Text* d = dura.Get()) {
    d->SetText(engine::FormatNumber(durability_percent) + "%");
    d->SetEnabled(show_value);
  }
}

void ItemSlot::SetFilter(int filter_level) {
  engine::UIImage* f = filter.Get();
  if (!f) return;
  f->SetEnabled(filter_level > 0);
  if (TheUI* ui = TheUI::Get()) f->color = filter_level >= 2 ? ui->filter_red : ui->filter_yellow;
}

// Changes only the drawn state; the next SetSlot overwrites it with the flag the panel passes.
void ItemSlot::Select() {
  selected = true;
  Enable(title, true);
}

void ItemSlot::Unselect() {
  selected = false;
  Enable(title, false);
}

void ItemSlot::AnimateGain() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Gain");
}

// ---- what it shows ----

const ItemData* ItemSlot::GetItem() const {
  return item ? item->GetItem() : nullptr;
}

InventorySlot ItemSlot::GetInventorySlot() const {
  std::shared_ptr<InventoryData> inventory = GetInventory();
  return inventory ? InventorySlot(std::move(inventory), index) : InventorySlot();
}

bool ItemSlot::IsEquipPanelSlot() const {
  return dynamic_cast<const EquipSlotUI*>(this) && dynamic_cast<const EquipPanel*>(GetItemPanel());
}

ItemSlotPanel* ItemSlot::GetItemPanel() const {
  // Null when the parent is another kind of panel; the accessors below then return an empty
  // identifier or null.
  return dynamic_cast<ItemSlotPanel*>(parent.Get());
}

std::string ItemSlot::GetInventoryUID() const {
  ItemSlotPanel* panel = GetItemPanel();
  return panel ? panel->inventory_uid : std::string();
}

std::shared_ptr<InventoryData> ItemSlot::GetInventory() const {
  ItemSlotPanel* panel = GetItemPanel();
  return panel ? panel->GetInventory() : nullptr;
}

std::shared_ptr<InventoryItemData> ItemSlot::GetInventoryItem() const {
  std::shared_ptr<InventoryData> inventory = GetInventory();
  return inventory ? inventory->GetInventoryItem(index) : nullptr;
}

} // namespace Furrowkin
