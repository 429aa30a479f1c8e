#pragma once
// The World owns every live scene object and runs the frame.
//
// Frame order:
//   systems' BeginFrame (input poll)
//   -> pending Starts
//   -> fixed steps, each: FixedUpdate, systems' PhysicsStep (physics, contacts), flush
//   -> sleepers whose time is up wake -> Update -> routines and invokes resume
//   -> LateUpdate
//   -> frame-boundary requests (scene loads) -> systems' Render (UI last)
// Destroys are flushed after every phase. Per-frame calls go only to
// components whose class overrides them, in (execution order, creation) order;
// a phase's list holds only the components it calls (inactive, disabled and
// asleep ones leave it at the next walk and join again when that changes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
class RoutineScheduler;
class InvokeScheduler;

// A subsystem that takes part in the frame (input, physics, audio, render).
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  // Lower runs first within a hook.
  virtual int SystemOrder() const { return 0; }
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*fixed_delta*/) {}
  virtual void EndFrame() {}
  virtual void Render() {}
  // Called for each object as it is flushed, before its memory goes.
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
  // Everything is being torn down (World::Reset).
  virtual void WorldReset() {}
};

class World {
public:
  static World& Get();

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- the frame ----
  // One whole frame of `delta` real seconds (clamped to Time::kMaxDeltaTime).
  void Frame(float delta);
  // Runs `request` at the next frame boundary (scene loads).
  void RequestAtFrameBoundary(std::function<void()> request);
  void RunFrameBoundaryRequests();

  // ---- systems ----
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  template <typename T> T* FindSystem() const {
    for (EngineSystem* s : systems_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // ---- objects ----
  // Every live object (destroying ones included until flushed), creation order.
  const std::vector<GameObject*>& AllObjects() const { return objects_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Objects created between BeginBatch and EndBatch get no Awake/OnEnable
  // until EndBatch, which delivers them in (execution order, creation) order.
  // Template instantiation and scene loads use this so that every field and
  // reference is set before the first call. Batches nest.
  void BeginBatch();
  void EndBatch();

  // Removes everything marked for destruction, repeating until nothing is left.
  void FlushDestroyed();
  // Destroys every object outside `keep_scene` at once (scene loads keep the
  // survivors' pseudo-scene).
  void DestroyScene(int scene);
  // Tears everything down: all objects, routines, invokes, requests, time.
  void Reset();

  // The scene new objects belong to.
  int active_scene() const { return active_scene_; }
  void SetActiveScene(int scene) { active_scene_ = scene; }
  void DontDestroyOnLoad(GameObject* object);

  RoutineScheduler& routines() { return *routines_; }
  InvokeScheduler& invokes() { return *invokes_; }

  // ---- internal: called by GameObject / Component ----
  GameObject* NewObject(std::string_view name, Transform* parent);
  void RegisterComponent(Component* component, int execution_order, uint8_t phases);
  void MarkDestroy(GameObject* object);
  void MarkDestroy(Component* component);
  void DestroyLater(GameObject* object, float delay);
  void DestroyLater(Component* component, float delay);
  void DestroyNow(GameObject* object);
  void DestroyTrees(const std::vector<GameObject*>& roots);
  // Delivers Awake/OnEnable/OnDisable to match the object's (and its
  // children's) active state.
  void RefreshActivation(GameObject* object);
  void RefreshActivation(Component* component);
  // Update sleep (Component::SleepUpdate*): `seconds` < 0 sleeps until woken.
  void SleepUpdate(Component* component, double seconds, bool game_clock);
  void WakeUpdate(Component* component);
  GameObject* ResolveObject(uint32_t index, uint32_t generation) const;
  Component* ResolveComponent(uint32_t index, uint32_t generation) const;

private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used
    std::vector<uint32_t> free;
    uint32_t Acquire(void* target, uint32_t* generation);
    void Release(uint32_t index);
  };
  // A component on a phase list with its place in the order, so that
  // sorting and merging never reach into the components themselves.
  struct PhaseEntry {
    int order;
    uint64_t sequence;
    Component* component; // nullptr: a hole left by a removal
    bool operator<(const PhaseEntry& other) const {
      return order != other.order ? order < other.order : sequence < other.sequence;
    }
  };
  struct PhaseList {
    std::vector<PhaseEntry> items;
    std::vector<PhaseEntry> pending; // joins `items` at the next walk
    bool has_holes = false;
    void Join(Component* component);
  };
  struct Batch {
    std::vector<Component*> components;
  };
  // A timed wake of an asleep component; the heaps keep the earliest first.
  struct TimedWake {
    double at;
    uint32_t index, generation, ticket;
    bool operator>(const TimedWake& other) const { return at > other.at; }
  };
  struct TimedDestroy {
    double at;
    uint32_t index, generation;
    bool is_component;
  };

  void RunStarts();
  void RunPhase(PhaseList& list, void (Component::*call)(), uint8_t phase);
  void MergeAhead(PhaseList& list, size_t cursor);
  void JoinPhaseLists(Component* component);
  void MergePending(PhaseList& list);
  void Compact(PhaseList& list);
  void AwakeAndEnable(Component* component);
  void DeliverActivation(GameObject* object, bool parent_active);
  void RefreshActiveAndEnabled(Component* component);
  static void MarkDestroying(Component* component);
  void WakeDueSleepers(std::vector<TimedWake>& wakes, double now);
  void RemoveComponentFromLists(Component* component);
  void ProcessTimedDestroys();

  std::vector<EngineSystem*> systems_;
  std::vector<GameObject*> objects_;
  SlotTable object_slots_;
  SlotTable component_slots_;
  PhaseList fixed_list_, update_list_, late_list_;
  std::vector<Component*> start_queue_;
  std::vector<Batch> batches_;
  std::vector<TimedDestroy> timed_destroys_;
  std::vector<TimedWake> engine_wakes_, game_wakes_;
  std::vector<std::function<void()>> boundary_requests_;
  std::vector<GameObject*> marked_objects_;
  std::vector<Component*> marked_components_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  uint64_t next_sequence_ = 1;
  double fixed_accumulator_ = 0.0;
  int active_scene_ = 0;
  bool in_phase_walk_ = false;
};

} // namespace engine
