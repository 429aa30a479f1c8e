#pragma once
// A recipe category button of the crafting bar: the group's icon, with a
// highlight while it is selected or under the key cursor.

#include "game/data/group_data.h"
#include "game/ui/ui_slot.h"

namespace engine {
class UIImage;
}

namespace Furrowkin {

class CategorySlot : public UISlot {
public:
  // ---- settings ----
  const GroupData* group = nullptr; // preset in content, replaced by SetSlot
  engine::Handle<engine::UIImage> icon;
  engine::Handle<engine::UIImage> highlight;

  FK_REFLECT_DERIVED(CategorySlot, UISlot)
  FK_FIELD(group)
  FK_FIELD(icon)
  FK_FIELD(highlight)
  FK_REFLECT_END

  void Start() override;
  void Update() override;

  // Shows `group` and makes the slot active.
  void SetSlot(const GroupData* category);
  const GroupData* GetGroup() const { return group; }
};

} // namespace Furrowkin
