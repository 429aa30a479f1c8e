#pragma once
// What one craft of a definition costs, counted from its ingredient lists:
// an ingredient listed three times is needed three times. Built on demand,
// never saved. The counts keep the order in which the definition lists its
// ingredients, so paying a cost always takes from the inventory in the same
// order.

#include <cstddef>
#include <utility>
#include <vector>

namespace Furrowkin {

class CraftData;
class GroupData;
class ItemData;

// Counts by key, in the order keys were first added.
template <typename Key> class CraftCountList {
public:
  using Entry = std::pair<const Key*, int>;

  void Add(const Key* key, int count = 1) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second += count;
        return;
      }
    }
    entries_.emplace_back(key, count);
  }
  // 0 for a key that is not listed.
  int Count(const Key* key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return entry.second;
    }
    return 0;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
};

struct CraftCostData {
  CraftCountList<ItemData> craft_items;
  CraftCountList<GroupData> craft_fillers;
  CraftCountList<CraftData> craft_requirements;
  const GroupData* craft_near = nullptr;
};

} // namespace Furrowkin
