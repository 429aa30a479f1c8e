#include "game/ui/category_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"

namespace Furrowkin {

FK_COMPONENT(CategorySlot)

void CategorySlot::Start() {
  UISlot::Start();
  if (engine::UIImage* i = icon.Get(); i && group && !group->icon.empty())
    i->SetSprite(group->icon);
  if (engine::UIImage* h = highlight.Get()) h->SetEnabled(false);
}

void CategorySlot::Update() {
  UpdateSlot();
  if (engine::UIImage* h = highlight.Get()) h->SetEnabled(selected || key_hover);
}

void CategorySlot::SetSlot(const GroupData* category) {
  group = category;
  if (engine::UIImage* i = icon.Get()) {
    if (group && !group->icon.empty()) i->SetSprite(group->icon);
    i->SetEnabled(group && !group->icon.empty());
  }
  Show();
}

} // namespace Furrowkin
