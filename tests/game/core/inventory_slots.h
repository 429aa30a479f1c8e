#pragma once
// An inventory as text for comparisons: "id:quantity" per slot 0 .. size-1,
// "-" for an empty slot.

#include "game/core/inventory_data.h"

#include <string>

namespace fk_test {

inline std::string Slots(const Furrowkin::InventoryData& inv) {
  std::string out;
  for (int slot = 0; slot < inv.size; ++slot) {
    if (!out.empty()) out += " ";
    auto content = inv.GetInventoryItem(slot);
    out += content ? content->item_id + ":" + std::to_string(content->quantity) : "-";
  }
  return out;
}

} // namespace fk_test
