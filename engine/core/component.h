#pragma once
// The base of every behaviour on a scene object.
//
// Lifecycle, in the order the World delivers it:
//   Awake        once, when the object is first active (during instantiation)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update, at the start of a frame
//   FixedUpdate  every physics step       } only while the object is active
//   Update       every frame              } in the hierarchy and the
//   LateUpdate   every frame, after Update} component is enabled
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    once, when the destroy is flushed
// A component with nothing to do for a while can put its Update to sleep
// (SleepUpdate below) instead of returning early every frame.
// A class that needs a fixed place in the order declares
//   static constexpr int kExecutionOrder = -100;   // lower runs first
// Only classes that override a per-frame call are put on that call's list.

#include "engine/core/handle.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;

// The per-frame calls a component class overrides, found at compile time.
enum PhaseBits : uint8_t {
  kPhaseFixedUpdate = 1 << 0,
  kPhaseUpdate = 1 << 1,
  kPhaseLateUpdate = 1 << 2,
};

class Component {
public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // ---- lifecycle (public so that derived classes can be inspected) ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- contacts (delivered by the physics world) ----
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // ---- state ----
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  // Kept up to date by the World, so the frame's walks never touch the object
  // (and leave inactive components off their lists until they are active).
  bool IsActiveAndEnabled() const { return active_and_enabled_; }

  // ---- update sleep ----
  // An asleep component gets no Update calls and costs nothing per frame
  // until it is woken; it then gets them again in its usual place in the
  // order (woken during the Update phase by a component before it in the
  // order, it is called in that same phase). Sleep is apart
  // from being enabled: OnEnable/OnDisable, Start, FixedUpdate, LateUpdate,
  // routines, invokes and contacts go on as before. A new component is awake.
  void SleepUpdate(); // until WakeUpdate
  // Until WakeUpdate or the first frame whose engine time (Wait's clock) /
  // game time (WaitGame's clock: it stands still while the game is paused) is
  // past now + `seconds`.
  void SleepUpdateFor(double seconds);
  void SleepUpdateForGame(double seconds);
  void WakeUpdate();
  bool IsUpdateAsleep() const { return update_asleep_; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Handle<Component> handle() const { return Handle<Component>(const_cast<Component*>(this)); }
  // True from Destroy (of it or its object) until the flush removes it.
  bool IsDestroying() const { return destroying_; }
  bool HasStarted() const { return started_; }
  // The class name as content files know it ("" for unregistered classes);
  // answered by the type registry.
  std::string_view TypeName() const;

  // ---- routines and calls by name ----
  // Runs `routine`, owned by this component: it ends when the component is
  // destroyed or its object deactivated. Returns an id for StopRoutine.
  uint64_t StartRoutine(Routine&& routine);
  void StopRoutine(uint64_t id);
  void StopAllRoutines();
  // Calls a method registered with FK_METHOD after `delay` seconds
  // (engine time), once or every `repeat` seconds.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeat);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // ---- engine bookkeeping ----
  uint32_t slot_index() const { return slot_index_; }
  uint32_t slot_generation() const { return slot_generation_; }
  uint64_t creation_sequence() const { return sequence_; }
  int execution_order() const { return execution_order_; }
  uint8_t phases() const { return phases_; }
  // The number of its class for ComponentCast (component_cast.h); 0 until attached.
  uint32_t class_index() const { return class_index_; }

private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  uint32_t slot_index_ = 0;
  uint32_t slot_generation_ = 0;
  uint64_t sequence_ = 0;
  int execution_order_ = 0;
  uint32_t sleep_ticket_ = 0; // tells a sleep's timed wake from a later sleep's
  uint8_t phases_ = 0;
  uint32_t class_index_ = 0;
  bool enabled_ = true;
  bool active_and_enabled_ = false; // see IsActiveAndEnabled
  bool update_asleep_ = false;
  uint8_t listed_phases_ = 0; // the phase lists it is on or waiting to join
  bool awoken_ = false;
  bool started_ = false;
  bool enable_delivered_ = false; // OnEnable ran and OnDisable has not
  bool destroying_ = false;
  bool in_start_queue_ = false;
  bool in_batch_ = false; // created inside a batch that has not ended yet
};

// ---- compile-time facts about a component class ----

template <typename T, typename = void> struct ExecutionOrderOf { static constexpr int value = 0; };
template <typename T> struct ExecutionOrderOf<T, std::void_t<decltype(T::kExecutionOrder)>> {
  static constexpr int value = T::kExecutionOrder;
};

// A class overrides a call when the member it names is not Component's own.
template <typename T> constexpr uint8_t PhasesOf() {
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    bits |= kPhaseFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kPhaseUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    bits |= kPhaseLateUpdate;
  return bits;
}

} // namespace engine
