#pragma once
// A mixing pot: its contents are a storage inventory under the object's
// identifier, shown by the mixing panel, which mixes them into the first of
// `recipes` they satisfy. Using the pot opens the panel through the class's
// `onOpen` event.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "game/data/item_data.h"

#include <string>
#include <vector>

namespace Furrowkin {

class ItemData;
class PlayerCharacter;
class Selectable;

class MixingPot : public engine::Component {
public:
  // ---- settings ----
  std::vector<const ItemData*> recipes; // what can be mixed here, first match wins
  int max_items = 6;                    // slots of the pot
  bool clear_on_mix = false;            // mixing empties what the recipe left over

  FK_REFLECT(MixingPot)
  FK_FIELD(recipes)
  FK_FIELD(max_items)
  FK_FIELD(clear_on_mix)
  FK_REFLECT_END

  // ---- events ----
  // (pot, player, identifier): the mixing panel opens on this pot.
  static inline engine::Event<MixingPot*, PlayerCharacter*, const std::string&> onOpen;

  // ---- run-time state ----
  engine::Handle<Selectable> select;

  void Start() override;

  void OnUse(PlayerCharacter* player);
  Selectable* GetSelectable() const { return select.Get(); }
};

} // namespace Furrowkin
