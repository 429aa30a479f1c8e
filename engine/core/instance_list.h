#pragma once
// A class-wide list of live instances, for components that exist in numbers
// (selectables, plants, items). Instances add themselves when created and
// remove themselves when destroyed; the list keeps its order, so searches
// are repeatable and ties go to the earlier instance.

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <unordered_set>
#include <vector>

namespace engine {

template <typename T> class InstanceList {
public:
  // Adding is constant time (a scene start adds thousands); adding twice
  // keeps one entry.
  void Add(T* instance) {
    if (members_.insert(instance).second) items_.push_back(instance);
  }
  void Remove(T* instance) {
    if (members_.erase(instance) == 0) return;
    auto it = std::find(items_.begin(), items_.end(), instance);
    if (it != items_.end()) items_.erase(it);
  }
  bool Contains(const T* instance) const { return members_.count(const_cast<T*>(instance)) > 0; }
  const std::vector<T*>& All() const { return items_; }
  size_t Count() const { return items_.size(); }
  void Clear() {
    items_.clear();
    members_.clear();
  }

  // The instance nearest to `pos` that is strictly nearer than `range`
  // (and strictly nearer than every earlier candidate), or nullptr.
  T* GetNearest(glm::vec3 pos, float range) const {
    return GetNearestIf(pos, range, [](const T*) { return true; });
  }
  template <typename Pred> T* GetNearestIf(glm::vec3 pos, float range, Pred&& pred) const {
    T* best = nullptr;
    float best_distance = range;
    for (T* item : items_) {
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
    for (T* item : items_)
      if (glm::distance(item->transform().Position(), pos) < range) ++n;
    return n;
  }
  std::vector<T*> GetAllInRange(glm::vec3 pos, float range) const {
    std::vector<T*> out;
    for (T* item : items_)
      if (glm::distance(item->transform().Position(), pos) < range) out.push_back(item);
    return out;
  }

private:
  std::vector<T*> items_;
  std::unordered_set<T*> members_;
};

} // namespace engine
