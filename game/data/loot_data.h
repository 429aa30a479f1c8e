#pragma once
// One possible drop of a destroyed object or a killed creature: `quantity`
// of `item` with the chance `probability` (0..1).

#include "game/data/item_data.h"
#include "game/data/s_data.h"

namespace Furrowkin {

class LootData : public SData {
public:
  const ItemData* item = nullptr;
  int quantity = 1;
  float probability = 1.0f;

  FK_REFLECT_DERIVED(LootData, SData)
  FK_FIELD(item, engine::FieldOptions::kRequired)
  FK_FIELD(quantity)
  FK_FIELD(probability)
  FK_REFLECT_END
};

} // namespace Furrowkin
