#pragma once
// A class-wide list of live instances, for components that exist in numbers
// (selectables, plants, items). Instances add themselves when created and
// remove themselves when destroyed; the list keeps its order, so searches
// are repeatable and ties go to the earlier instance.
//
// Each entry carries a ticket that never falls along the list. An instance
// added in creation order, as nearly all are, has its creation sequence for
// a ticket, so it is found again by a binary search with nothing stored for
// it; one added out of that order (a component enabled again later) gets the
// next ticket after the last and is remembered in a side table. Lists kept
// in creation order insert each instance at its place instead.
// While the World tears down whole object trees (InstanceRemovalBatch),
// removals leave gaps instead of closing up the list at once; the list
// closes them in one pass when it is next read. A scene of thousands of
// listed objects so goes in one pass per list, not one per object.

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

// The order a list keeps its instances in.
enum class InstanceOrder : uint8_t {
  Added,   // the order they were added in
  Created, // their creation order, whatever order they are added in (and re-added)
};

// Removals from instance lists inside this scope leave gaps (see above).
// Only the World's teardown of whole trees opens one; a list read inside it
// (from an OnDestroy) closes its gaps first, so no reader ever meets one.
class InstanceRemovalBatch {
public:
  InstanceRemovalBatch() { ++depth_; }
  ~InstanceRemovalBatch() { --depth_; }
  InstanceRemovalBatch(const InstanceRemovalBatch&) = delete;
  InstanceRemovalBatch& operator=(const InstanceRemovalBatch&) = delete;
  static bool Active() { return depth_ > 0; }

private:
  static inline int depth_ = 0;
};

template <typename T> class InstanceList {
public:
  InstanceList() = default;
  explicit InstanceList(InstanceOrder order) : order_(order) {}

  // Constant time when the instance goes at the end (a scene start adds
  // thousands); adding twice keeps one entry.
  void Add(T* instance) {
    if (!instance) return;
    uint64_t created = instance->creation_sequence();
    bool after_last = tickets_.empty() || tickets_.back() < created;
    if (after_last && (out_of_order_.empty() || !out_of_order_.count(instance))) {
      items_.push_back(instance);
      tickets_.push_back(created);
      return;
    }
    if (Find(instance) != kNone) return;
    if (order_ == InstanceOrder::Created) {
      auto at = std::upper_bound(tickets_.begin(), tickets_.end(), created);
      items_.insert(items_.begin() + (at - tickets_.begin()), instance);
      tickets_.insert(at, created);
    } else {
      uint64_t ticket = tickets_.back() + 1;
      out_of_order_.emplace(instance, ticket);
      items_.push_back(instance);
      tickets_.push_back(ticket);
    }
  }
  void Remove(T* instance) {
    size_t index = Find(instance);
    if (index == kNone) return;
    if (!out_of_order_.empty()) out_of_order_.erase(instance);
    if (InstanceRemovalBatch::Active()) {
      items_[index] = nullptr;
      ++gaps_;
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
      tickets_.erase(tickets_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  bool Contains(const T* instance) const { return Find(instance) != kNone; }
  const std::vector<T*>& All() const { return Items(); }
  size_t Count() const { return items_.size() - gaps_; }
  void Clear() {
    items_.clear();
    tickets_.clear();
    out_of_order_.clear();
    gaps_ = 0;
  }

  // The instance nearest to `pos` that is strictly nearer than `range`
  // (and strictly nearer than every earlier candidate), or nullptr.
  T* GetNearest(glm::vec3 pos, float range) const {
    return GetNearestIf(pos, range, [](const T*) { return true; });
  }
  template <typename Pred> T* GetNearestIf(glm::vec3 pos, float range, Pred&& pred) const {
    T* best = nullptr;
    float best_distance = range;
    for (T* item : Items()) {
      float d = glm::distance(item->transform().Position(), pos);
      if (d < best_distance && pred(item)) {
        best = item;
        best_distance = d;
      }
    }
    return best;
  }
  // How many instances lie strictly within `range` of `pos`.
  int CountInRange(glm::vec3 pos, float range) const {
    int n = 0;
    for (T* item : Items())
      if (glm::distance(item->transform().Position(), pos) < range) ++n;
    return n;
  }
  std::vector<T*> GetAllInRange(glm::vec3 pos, float range) const {
    std::vector<T*> out;
    for (T* item : Items())
      if (glm::distance(item->transform().Position(), pos) < range) out.push_back(item);
    return out;
  }

private:
  static constexpr size_t kNone = ~size_t(0);

  // The index of `instance`, or kNone.
  size_t Find(const T* instance) const {
    if (!instance) return kNone;
    uint64_t ticket = instance->creation_sequence();
    if (!out_of_order_.empty())
      if (auto it = out_of_order_.find(const_cast<T*>(instance)); it != out_of_order_.end())
        ticket = it->second;
    auto at = std::lower_bound(tickets_.begin(), tickets_.end(), ticket);
    for (size_t i = static_cast<size_t>(at - tickets_.begin());
         i < tickets_.size() && tickets_[i] == ticket; ++i)
      if (items_[i] == instance) return i;
    return kNone;
  }

  // The list without gaps. Closing them changes no order, so readers may
  // do it through a const list.
  const std::vector<T*>& Items() const {
    if (gaps_ > 0) {
      size_t kept = 0;
      for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        items_[kept] = items_[i];
        tickets_[kept] = tickets_[i];
        ++kept;
      }
      items_.resize(kept);
      tickets_.resize(kept);
      gaps_ = 0;
    }
    return items_;
  }

  mutable std::vector<T*> items_;
  mutable std::vector<uint64_t> tickets_; // never falling along items_, gaps included
  mutable size_t gaps_ = 0;
  // The tickets of instances that are not their creation sequence.
  std::unordered_map<T*, uint64_t> out_of_order_;
  InstanceOrder order_ = InstanceOrder::Added;
};

} // namespace engine
