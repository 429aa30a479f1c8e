#include "game/ui/shop_slot.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(ShopSlot)

namespace {

constexpr float kDimmed = 0.5f; // the opacity of a stack the shop does not buy

template <typename T> void Enable(const engine::Handle<T>& handle, bool on) {
  if (T* c = handle.Get()) c->SetEnabled(on);
}

} // namespace

void ShopSlot::Start() {
  UISlot::Start();
  animator = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
}

void ShopSlot::Update() {
  UpdateSlot();
  Enable(highlight, item && (selected || key_hover));
  Enable(title, item && selected);
}

void ShopSlot::SetSlot(const ItemData* sitem, int scost, int squantity, bool sell, bool sactive) {
  const ItemData* prev = item;
  if (sitem) {
    if (engine::UIImage* i = icon.Get()) {
      i->SetSprite(sitem->icon);
      i->SetAlpha(sactive ? 1.0f : kDimmed);
      i->SetEnabled(true);
    }
    if (engine::Text* q = quantity.Get()) {
      q->SetText(engine::FormatNumber(squantity));
      q->SetEnabled(squantity > 1);
    }
    if (engine::Text* c = cost.Get()) {
      c->SetText(engine::FormatNumber(scost));
      c->SetEnabled(sactive);
    }
    item = sitem;
    is_sell = sell;
    if (engine::Text* t = title.Get()) {
      t->SetSourceText(sitem->title);
      t->SetEnabled(selected);
    }
    if (prev != sitem) AnimateGain();
  } else {
    item = nullptr;
    selected = false;
    Enable(quantity, false);
    Enable(cost, false);
    Enable(icon, false);
    Enable(highlight, false);
    Enable(title, false);
  }
  Show();
}

void ShopSlot::AnimateGain() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Gain");
}

} // namespace Furrowkin
