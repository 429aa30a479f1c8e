#include "engine/core/world.h"

#include "engine/core/game_object.h"
#include "engine/core/instance_list.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace engine {

namespace {
bool ByOrder(const Component* a, const Component* b) {
  if (a->execution_order() != b->execution_order())
    return a->execution_order() < b->execution_order();
  return a->creation_sequence() < b->creation_sequence();
}
constexpr int kMaxFixedStepsPerFrame = 20;
} // namespace

namespace detail {
GameObject* ResolveObject(uint32_t index, uint32_t generation) {
  return World::Get().ResolveObject(index, generation);
}
Component* ResolveComponent(uint32_t index, uint32_t generation) {
  return World::Get().ResolveComponent(index, generation);
}
} // namespace detail

World& World::Get() {
  static World world;
  return world;
}

World::World()
    : routines_(std::make_unique<RoutineScheduler>()),
      invokes_(std::make_unique<InvokeScheduler>()) {}

World::~World() {
  // Objects are freed without lifecycle calls at process exit: systems and
  // statics they would call may already be gone.
  routines_->Clear();
  for (GameObject* object : objects_) delete object;
  objects_.clear();
}

// ---- slots ----

uint32_t World::SlotTable::Acquire(void* target, uint32_t* generation) {
  uint32_t index;
  // The most recently freed slot is reused first. It keeps the generation that Release already
  // advanced, so handles to its former target do not match the new one.
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back(Slot{});
  }
  slots[index].target = target;
  *generation = slots[index].generation;
  return index;
}

void World::SlotTable::Release(uint32_t index) {
  if (index == 0 || index >= slots.size()) return;
  slots[index].target = nullptr;
  // The new generation is what makes old handles fail: one made as (5, 1) no longer resolves once
  // slot 5 is at generation 2, even if the slot is in use again. On overflow the count skips 0 and
  // continues at 1.
  if (++slots[index].generation == 0) slots[index].generation = 1;
  free.push_back(index);
}

GameObject* World::ResolveObject(uint32_t index, uint32_t generation) const {
  if (index >= object_slots_.slots.size()) return nullptr;
  const Slot& slot = object_slots_.slots[index];
  return slot.generation == generation ? static_cast<GameObject*>(slot.target) : nullptr;
}

Component* World::ResolveComponent(uint32_t index, uint32_t generation) const {
  if (index >= component_slots_.slots.size()) return nullptr;
  const Slot& slot = component_slots_.slots[index];
  return slot.generation == generation ? static_cast<Component*>(slot.target) : nullptr;
}

// ---- systems ----

void World::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  systems_.push_back(system);
  // The stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(systems_.begin(), systems_.end(), [](EngineSystem* a, EngineSystem* b) {
    return a->SystemOrder() < b->SystemOrder();
  });
}

void World::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- creation ----

GameObject* World::NewObject(std::string_view name, Transform* parent) {
  auto* object = new GameObject(name);
  object->slot_index_ = object_slots_.Acquire(object, &object->slot_generation_);
  object->sequence_ = next_sequence_++;
  // A child takes its parent's scene, so objects created under a surviving root survive scene
  // changes too. Only a root without a parent goes to the active scene.
  object->scene_ = parent ? parent->gameObject().scene_ : active_scene_;
  objects_.push_back(object);
  if (parent) {
    // false keeps the local pose, so the new object sits at the parent's origin instead of holding
    // its place in the world.
    object->transform_.SetParent(parent, false);
  }
  return object;
}

void World::RegisterComponent(Component* component, int execution_order, uint8_t phases) {
  component->slot_index_ = component_slots_.Acquire(component, &component->slot_generation_);
  component->sequence_ = next_sequence_++;
  component->execution_order_ = execution_order;
  component->phases_ = phases;
  RefreshActiveAndEnabled(component);
  // While a batch is open, Awake waits for EndBatch, so a whole tree can be built before its first
  // callback runs. Batches nest, and a component belongs to the innermost one.
  if (!batches_.empty()) {
    component->in_batch_ = true;
    batches_.back().components.push_back(component);
    return;
  }
  AwakeAndEnable(component);
}

void World::BeginBatch() {
  batches_.emplace_back();
}

void World::EndBatch() {
  if (batches_.empty()) return;
  std::vector<Component*> components = std::move(batches_.back().components);
  // The batch is closed before the callbacks run. Components made by an Awake below therefore wake
  // at once, or join the enclosing batch if there is one.
  batches_.pop_back();
  // All flags are cleared before the first Awake, since AwakeAndEnable ignores components still in
  // a batch. An earlier Awake may then activate a later component ahead of its turn; its awoken_
  // flag keeps the loop from waking it twice.
  for (Component* c : components) c->in_batch_ = false;
  std::stable_sort(components.begin(), components.end(), ByOrder);
  // Handles guard against components destroyed by an earlier Awake.
  std::vector<Handle<Component>> handles(components.begin(), components.end());
  for (Handle<Component>& h : handles)
    if (Component* c = h.Get()) AwakeAndEnable(c);
}

// Brings a component as far as its state allows: Awake once in its life, OnEnable if it is
// enabled, then a place in the start queue. On an inactive object nothing happens until
// DeliverActivation calls this again. Each flag is set before its callback, so a nested call from
// inside the callback does not repeat it.
void World::AwakeAndEnable(Component* c) {
  if (c->in_batch_ || c->destroying_) return;
  GameObject* owner = c->owner_;
  if (!owner->active_in_hierarchy_) return;
  Handle<Component> self(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have freed the component, so the handle is asked before `c` is touched again.
    if (!self.Get() || c->destroying_) return;
  }
  if (c->enabled_ && owner->active_in_hierarchy_ && !c->enable_delivered_) {
    c->enable_delivered_ = true;
    c->OnEnable();
    if (!self.Get() || c->destroying_) return;
  }
  // A disabled component is queued as well; RunStarts drops it, and RefreshActivation queues it
  // again when it is enabled.
  if (!c->started_ && !c->in_start_queue_) {
    c->in_start_queue_ = true;
    start_queue_.push_back(c);
  }
}

// ---- activation ----

void World::RefreshActiveAndEnabled(Component* c) {
  // Only the change to active joins the phase lists. Going inactive removes nothing here: the next
  // RunPhase walk finds the entry and takes it off.
  const bool was = c->active_and_enabled_;
  c->active_and_enabled_ = c->enabled_ && !c->destroying_ && c->owner_->active_in_hierarchy_;
  if (c->active_and_enabled_ && !was) JoinPhaseLists(c);
}

// A started, active and enabled component goes back on the lists of the
// phases it overrides and is not on (Update only while it is awake).
void World::JoinPhaseLists(Component* c) {
  if (!c->started_ || !c->active_and_enabled_) return;
  // listed_phases_ prevents double entries: with phases_ 0b111 and listed_phases_ 0b010, joining
  // is 0b101. A component switched off and on again between two walks still has its bit set and
  // keeps its old entry.
  uint8_t joining = c->phases_ & ~c->listed_phases_;
  if (c->update_asleep_) joining &= static_cast<uint8_t>(~kPhaseUpdate);
  if (!joining) return;
  c->listed_phases_ |= joining;
  if (joining & kPhaseFixedUpdate) fixed_list_.Join(c);
  if (joining & kPhaseUpdate) update_list_.Join(c);
  if (joining & kPhaseLateUpdate) late_list_.Join(c);
}

void World::MarkDestroying(Component* c) {
  c->destroying_ = true;
  // enable_delivered_ is left alone, so the flush still knows that an OnDisable is owed.
  c->active_and_enabled_ = false;
}

void World::RefreshActivation(GameObject* object) {
  Transform* parent = object->transform_.Parent();
  // A root counts as having an active parent.
  bool parent_active = !parent || parent->gameObject().active_in_hierarchy_;
  DeliverActivation(object, parent_active);
}

void World::DeliverActivation(GameObject* object, bool parent_active) {
  bool active = parent_active && object->active_self_;
  bool changed = active != object->active_in_hierarchy_;
  object->active_in_hierarchy_ = active;
  if (changed) {
    // Every component reads the new state before the first callback runs.
    for (Component* c : object->component_list_) RefreshActiveAndEnabled(c);
    Handle<GameObject> self(object);
    // Index walk: a callback may add components.
    for (size_t i = 0; i < object->component_list_.size(); ++i) {
      Component* c = object->component_list_[i];
      if (active) {
        AwakeAndEnable(c);
      } else {
        if (c->enable_delivered_) {
          c->enable_delivered_ = false;
          c->OnDisable();
        }
        routines_->StopOwnedBy(c);
      }
      if (!self.Get()) return;
    }
  }
  // Children copied: a callback may reparent.
  std::vector<Transform*> children = object->transform_.Children();
  for (Transform* child : children) {
    if (child->Parent() != &object->transform_) continue;
    GameObject& go = child->gameObject();
    if (changed || go.active_in_hierarchy_ != (active && go.active_self_))
      DeliverActivation(&go, active);
  }
}

void World::RefreshActivation(Component* c) {
  // The flag is refreshed even when no callback is due, so code reading it sees the new state
  // before OnEnable or OnDisable runs.
  RefreshActiveAndEnabled(c);
  if (c->destroying_ || c->in_batch_) return;
  if (!c->owner_->active_in_hierarchy_ || !c->awoken_) return;
  if (c->enabled_ && !c->enable_delivered_) {
    c->enable_delivered_ = true;
    c->OnEnable();
    if (!c->started_ && !c->in_start_queue_ && !c->destroying_) {
      c->in_start_queue_ = true;
      start_queue_.push_back(c);
    }
  } else if (!c->enabled_ && c->enable_delivered_) {
    c->enable_delivered_ = false;
    c->OnDisable();
  }
}

// ---- update sleep ----

void World::SleepUpdate(Component* c, double seconds, bool game_clock) {
  c->update_asleep_ = true;
  // The ticket ties a timed wake to this one sleep. Sleep with ticket 1, wake (2), sleep again
  // (3): the first heap entry still says 1 and is dropped when it comes up.
  ++c->sleep_ticket_;
  // A negative time means no timer: the component sleeps until WakeUpdate is called.
  if (seconds < 0.0) return;
  std::vector<TimedWake>& wakes = game_clock ? game_wakes_ : engine_wakes_;
  const double now = game_clock ? Time::GameTime() : Time::TimeSinceStart();
  wakes.push_back({now + seconds, c->slot_index_, c->slot_generation_, c->sleep_ticket_});
  // std::greater turns the heap around, so the earliest wake is at the front.
  std::push_heap(wakes.begin(), wakes.end(), std::greater<>{});
}

void World::WakeUpdate(Component* c) {
  if (!c->update_asleep_) return;
  c->update_asleep_ = false;
  ++c->sleep_ticket_;
  JoinPhaseLists(c); // one that has not started yet joins at its Start
}

// Wakes every sleeper of `wakes` whose time is past `now`. A wake whose
// component is gone, or was woken and put to sleep again since, is dropped.
void World::WakeDueSleepers(std::vector<TimedWake>& wakes, double now) {
  // Strictly earlier: a wake set for 2.0 is still held at a time of exactly 2.0 and comes in a
  // later frame.
  while (!wakes.empty() && wakes.front().at < now) {
    std::pop_heap(wakes.begin(), wakes.end(), std::greater<>{});
    const TimedWake wake = wakes.back();
    wakes.pop_back();
    Component* c = ResolveComponent(wake.index, wake.generation);
    if (c && c->update_asleep_ && c->sleep_ticket_ == wake.ticket) WakeUpdate(c);
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform_.Parent()) {
    LogWarning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  // The whole tree changes scene, because DestroyScene looks for roots by scene and children must
  // agree with their root.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = GameObject::kSurvivorScene;
    for (Transform* child : o->transform_.Children()) stack.push_back(&child->gameObject());
  }
}

// ---- destruction ----

void World::MarkDestroy(GameObject* object) {
  // Flags the whole subtree at once but records only its root. Nothing is called or freed yet, so
  // handles and pointers stay usable until the next FlushDestroyed.
  if (!object || object->destroying_) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (Component* c : o->component_list_) MarkDestroying(c);
    for (Transform* child : o->transform_.Children()) stack.push_back(&child->gameObject());
  }
  marked_objects_.push_back(object);
}

void World::MarkDestroy(Component* component) {
  if (!component || component->destroying_) return;
  MarkDestroying(component);
  marked_components_.push_back(component);
}

void World::DestroyLater(GameObject* object, float delay) {
  // Slot and generation are stored instead of a pointer. If the object is freed before its time,
  // the lookup gives nullptr and MarkDestroy ignores it.
  timed_destroys_.push_back(
      {Time::TimeSinceStart() + delay, object->slot_index_, object->slot_generation_, false});
}

void World::DestroyLater(Component* component, float delay) {
  timed_destroys_.push_back(
      {Time::TimeSinceStart() + delay, component->slot_index_, component->slot_generation_, true});
}

void World::ProcessTimedDestroys() {
  if (timed_destroys_.empty()) return;
  double now = Time::TimeSinceStart();
  std::vector<TimedDestroy> due;
  std::erase_if(timed_destroys_, [&](const TimedDestroy& t) {
    if (t.at > now) return false;
    due.push_back(t);
    return true;
  });
  for (const TimedDestroy& t : due) {
    if (t.is_component)
      MarkDestroy(ResolveComponent(t.index, t.generation));
    else
      MarkDestroy(ResolveObject(t.index, t.generation));
  }
}

void World::FlushDestroyed() {
  // Repeats until nothing is marked, because OnDisable and OnDestroy may mark more. The lists are
  // emptied before the callbacks run, so new marks land in the next round.
  while (!marked_objects_.empty() || !marked_components_.empty()) {
    // Marked roots are kept by handle: a root may lie inside another
    // marked tree and be freed with it.
    std::vector<Handle<GameObject>> roots(marked_objects_.begin(), marked_objects_.end());
    std::vector<Handle<Component>> components(marked_components_.begin(), marked_components_.end());
    marked_objects_.clear();
    marked_components_.clear();

    for (Handle<Component>& h : components) {
      Component* c = h.Get();
      if (!c || c->owner_->destroying_) continue; // goes with its object
      // The owner is read out first, since `c` is freed by the erase from components_ below.
      GameObject* owner = c->owner_;
      if (c->enable_delivered_) {
        c->enable_delivered_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      routines_->StopOwnedBy(c);
      invokes_->CancelAll(c);
      RemoveComponentFromLists(c);
      // Releasing the slot before the memory goes makes every handle resolve to nullptr from here
      // on, even during the component's destructor.
      component_slots_.Release(c->slot_index_);
      auto& list = owner->component_list_;
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
      auto& owned = owner->components_;
      owned.erase(std::remove_if(owned.begin(), owned.end(),
                                 [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                  owned.end());
    }

    // A marked root may lie inside another marked tree: keep the outermost.
    std::vector<GameObject*> live;
    for (Handle<GameObject>& h : roots)
      if (GameObject* root = h.Get()) live.push_back(root);
    std::unordered_set<GameObject*> marked(live.begin(), live.end());
    std::vector<GameObject*> outermost;
    for (GameObject* root : live) {
      bool inside = false;
      // A child may be marked first and its parent after it, which leaves both as roots. Any
      // marked ancestor rules the child out, as DestroyTrees would otherwise collect and delete it
      // twice.
      for (Transform* p = root->transform_.Parent(); p && !inside; p = p->Parent())
        inside = marked.count(&p->gameObject()) > 0;
      if (!inside) outermost.push_back(root);
    }
    if (!outermost.empty()) DestroyTrees(outermost);
  }
}

// Phase list entries are blanked, not erased, because a RunPhase walk may be standing in the list
// and erasing would shift its index. Pending entries have no walker and are erased outright.
void World::RemoveComponentFromLists(Component* c) {
  auto null_out = [c](PhaseList& list) {
    for (PhaseEntry& item : list.items)
      if (item.component == c) {
        item.component = nullptr;
        list.has_holes = true;
      }
    std::erase_if(list.pending, [c](const PhaseEntry& e) { return e.component == c; });
  };
  if (c->phases_ & kPhaseFixedUpdate) null_out(fixed_list_);
  if (c->phases_ & kPhaseUpdate) null_out(update_list_);
  if (c->phases_ & kPhaseLateUpdate) null_out(late_list_);
  if (c->in_start_queue_) std::erase(start_queue_, c);
  for (Batch& b : batches_) std::erase(b.components, c);
}

void World::DestroyNow(GameObject* root) {
  if (root) DestroyTrees({root});
}

// Destroys whole trees at once: lifecycle calls for every object first, then
// one sweep over the World's lists for all of them, so tearing down a scene
// of many objects costs one pass, not one per object.
void World::DestroyTrees(const std::vector<GameObject*>& roots) {
  InstanceRemovalBatch removals; // class-wide lists close up once, not per object
  auto collect = [](GameObject* root, std::vector<GameObject*>& out) {
    // Parents before children.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      const auto& children = o->transform_.Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back(&(*it)->gameObject());
    }
  };

  std::vector<GameObject*> tree;
  for (GameObject* root : roots) collect(root, tree);
  for (GameObject* o : tree) {
    o->destroying_ = true;
    for (Component* c : o->component_list_) MarkDestroying(c);
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->component_list_.size(); ++i) {
      Component* c = o->component_list_[i];
      if (c->enable_delivered_) {
        c->enable_delivered_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->component_list_.size(); ++i) {
      Component* c = o->component_list_[i];
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  // Anything those calls added to the trees goes with them.
  tree.clear();
  for (GameObject* root : roots) collect(root, tree);

  std::vector<Component*> released_components;
  for (GameObject* o : tree) {
    for (EngineSystem* s : systems_) s->ObjectDestroyed(*o);
    for (Component* c : o->component_list_) {
      MarkDestroying(c);
      routines_->StopOwnedBy(c);
      invokes_->CancelAll(c);
      component_slots_.Release(c->slot_index_);
      released_components.push_back(c);
    }
    object_slots_.Release(o->slot_index_);
  }
  std::sort(released_components.begin(), released_components.end());
  auto released = [&](Component* c) {
    return c && std::binary_search(released_components.begin(), released_components.end(), c);
  };
  for (PhaseList* list : {&fixed_list_, &update_list_, &late_list_}) {
    for (PhaseEntry& item : list->items)
      if (released(item.component)) {
        item.component = nullptr;
        list->has_holes = true;
      }
    std::erase_if(list->pending, [&](const PhaseEntry& e) { return released(e.component); });
  }
  std::erase_if(start_queue_, released);
  for (Batch& b : batches_) std::erase_if(b.components, released);

  for (GameObject* root : roots) root->transform_.DetachFromParent();
  std::vector<GameObject*> doomed = tree;
  std::sort(doomed.begin(), doomed.end());
  auto is_doomed = [&](GameObject* o) {
    return std::binary_search(doomed.begin(), doomed.end(), o);
  };
  std::erase_if(objects_, is_doomed);
  std::erase_if(marked_objects_, is_doomed);
  for (GameObject* o : tree) {
    // Children are freed one by one; unhook them so no transform points at
    // freed memory in between.
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  for (GameObject* o : tree) delete o;
}

void World::DestroyScene(int scene) {
  // Roots are enough, as MarkDestroy takes their children along.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (o->scene_ == scene && !o->transform_.Parent()) roots.push_back(o);
  for (GameObject* o : roots) MarkDestroy(o);
  FlushDestroyed();
}

void World::Reset() {
  // Waiting requests, timers and wakes go first, for they refer to times and objects of the old
  // run.
  boundary_requests_.clear();
  timed_destroys_.clear();
  engine_wakes_.clear();
  game_wakes_.clear();
  batches_.clear();
  // No scene check here, so objects kept by DontDestroyOnLoad go as well.
  for (GameObject* o : objects_)
    if (!o->transform_.Parent()) MarkDestroy(o);
  FlushDestroyed();
  routines_->Clear();
  invokes_->Clear();
  start_queue_.clear();
  fixed_list_ = {};
  update_list_ = {};
  late_list_ = {};
  fixed_accumulator_ = 0.0;
  active_scene_ = 0;
  Time::delta_time_ = Time::unscaled_delta_time_ = 0.0f;
  Time::time_ = Time::unscaled_time_ = Time::game_time_ = 0.0;
  Time::frame_count_ = 0;
  Time::time_scale_ = 1.0f;
  Time::game_paused_ = false;
  // Systems are told last, when the objects are gone and the clocks are back at zero.
  std::vector<EngineSystem*> systems = systems_;
  for (EngineSystem* s : systems) s->WorldReset();
}

// ---- the frame ----

void World::RequestAtFrameBoundary(std::function<void()> request) {
  boundary_requests_.push_back(std::move(request));
}

void World::RunFrameBoundaryRequests() {
  // Requests added by a request run at this same boundary, so one must not add itself again
  // unconditionally. Each round flushes, and the next starts without the objects the last one
  // marked.
  while (!boundary_requests_.empty()) {
    std::vector<std::function<void()>> requests = std::move(boundary_requests_);
    boundary_requests_.clear();
    for (auto& request : requests) request();
    FlushDestroyed();
  }
}

void World::PhaseList::Join(Component* c) {
  pending.push_back({c->execution_order_, c->sequence_, c});
}

void World::MergePending(PhaseList& list) {
  if (list.pending.empty()) return;
  std::sort(list.pending.begin(), list.pending.end()); // creation sequences are unique
  // Holes are dropped before `middle` is taken, since compacting afterwards would shift the border
  // between the two sorted halves that inplace_merge needs.
  if (list.has_holes) Compact(list);
  size_t middle = list.items.size();
  list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
  list.pending.clear();
  std::inplace_merge(list.items.begin(), list.items.begin() + static_cast<long>(middle),
                     list.items.end());
}

// Components that joined during a walk and come after the one just called
// (at `cursor`) are called in this walk, as if they had never left the list;
// the others wait for the next walk. Holes keep their place in the order.
void World::MergeAhead(PhaseList& list, size_t cursor) {
  std::sort(list.pending.begin(), list.pending.end());
  // With entries ranked 1, 4, 7, the cursor on 4 and 2 and 5 pending, 5 is ahead: the list becomes
  // 1, 4, 5, 7 and 2 stays pending.
  auto ahead = std::upper_bound(list.pending.begin(), list.pending.end(), list.items[cursor]);
  if (ahead == list.pending.end()) return;
  const size_t middle = list.items.size();
  list.items.insert(list.items.end(), ahead, list.pending.end());
  list.pending.erase(ahead, list.pending.end());
  // Starting behind the cursor leaves every entry already walked at its index, so the loop in
  // RunPhase neither skips nor repeats one.
  std::inplace_merge(list.items.begin() + static_cast<long>(cursor + 1),
                     list.items.begin() + static_cast<long>(middle), list.items.end());
}

void World::Compact(PhaseList& list) {
  std::erase_if(list.items, [](const PhaseEntry& e) { return e.component == nullptr; });
  list.has_holes = false;
}

void World::RunStarts() {
  if (start_queue_.empty()) return;
  // The queue is taken away first. Components that a Start creates go into the emptied one and
  // start in the next frame.
  std::vector<Component*> queue = std::move(start_queue_);
  start_queue_.clear();
  std::stable_sort(queue.begin(), queue.end(), ByOrder);
  std::vector<Handle<Component>> handles(queue.begin(), queue.end());
  for (Handle<Component>& h : handles) {
    Component* c = h.Get();
    if (!c) continue;
    if (c->destroying_) {
      c->in_start_queue_ = false;
      continue;
    }
    if (!c->IsActiveAndEnabled()) {
      c->in_start_queue_ = false; // queued again when it is next enabled or activated
      continue;
    }
    c->in_start_queue_ = false;
    c->started_ = true;
    // Joining before Start lets the component take part in this frame's phases. If Start disables
    // it or puts it to sleep, RunPhase takes it off again.
    JoinPhaseLists(c);
    c->Start();
  }
  FlushDestroyed();
}

void World::RunPhase(PhaseList& list, void (Component::*call)(), uint8_t phase) {
  MergePending(list);
  if (list.has_holes) Compact(list);
  in_phase_walk_ = true;
  // Index walk: new components join at their Start, those that become
  // active or wake during the walk join behind the cursor (MergeAhead), and
  // removals leave holes.
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i].component;
    if (!c) continue;
    if (!c->IsActiveAndEnabled() || (phase == kPhaseUpdate && c->update_asleep_)) {
      list.items[i].component = nullptr; // off the list until it joins again
      list.has_holes = true;
      // Without clearing the bit, JoinPhaseLists would think the component is still listed and
      // never add it back.
      c->listed_phases_ &= static_cast<uint8_t>(~phase);
      continue;
    }
    (c->*call)();
    if (!list.pending.empty()) MergeAhead(list, i);
  }
  in_phase_walk_ = false;
  // Objects marked during the walk are freed only here, so they remain valid for the rest of the
  // phase.
  FlushDestroyed();
}

void World::Frame(float delta) {
  RunFrameBoundaryRequests();

  // A negative delta counts as 0 and a long stall as kMaxDeltaTime, which limits how far one frame
  // can move the clocks.
  float unscaled = std::clamp(delta, 0.0f, Time::kMaxDeltaTime);
  Time::unscaled_delta_time_ = unscaled;
  Time::delta_time_ = unscaled * Time::time_scale_;
  Time::time_ += Time::delta_time_;
  Time::unscaled_time_ += unscaled;
  if (!Time::game_paused_) Time::game_time_ += Time::delta_time_;
  ++Time::frame_count_;

  ProcessTimedDestroys();
  FlushDestroyed();

  // The loop runs over a copy, so a system may add or remove systems from its call; the change
  // takes effect from the next such loop.
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->BeginFrame();
  RunStarts();

  float frame_delta = Time::delta_time_;
  fixed_accumulator_ += frame_delta;
  int steps = 0;
  float fixed = Time::fixed_delta_time_;
  // Runs as many whole steps as the time saved up allows and keeps the rest: a frame of 0.05 with
  // a step of 0.02 gives two steps and leaves 0.01 for the next frame. A step of 0 or less runs
  // none.
  while (fixed > 0.0f && fixed_accumulator_ >= fixed) {
    if (++steps > kMaxFixedStepsPerFrame) {
      // Past the step limit the backlog is thrown away, so slow steps cannot pile up ever more
      // steps for later frames.
      fixed_accumulator_ = 0.0;
      break;
    }
    // During the steps delta time is the step length; the frame's own value is put back after the
    // loop, before Update.
    Time::delta_time_ = fixed;
    RunPhase(fixed_list_, &Component::FixedUpdate, kPhaseFixedUpdate);
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->PhysicsStep(fixed);
    FlushDestroyed();
    fixed_accumulator_ -= fixed;
  }
  Time::delta_time_ = frame_delta;

  // Sleepers are woken before the Update walk, so one that is due gets its Update in this frame.
  WakeDueSleepers(engine_wakes_, Time::time_);
  WakeDueSleepers(game_wakes_, Time::game_time_);
  RunPhase(update_list_, &Component::Update, kPhaseUpdate);
  routines_->ResumeDue();
  invokes_->RunDue();
  FlushDestroyed();
  RunPhase(late_list_, &Component::LateUpdate, kPhaseLateUpdate);

  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->EndFrame();
  FlushDestroyed();
  for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->Render();
}

} // namespace engine
