#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <exception>

namespace engine {

namespace {
double Now(RoutineClock clock) {
  return clock == RoutineClock::Game ? Time::GameTime() : Time::TimeSinceStart();
}
} // namespace

// Runs inside the handler, so the rethrow recovers the exception for logging. Swallowing it takes
// the coroutine to its final suspend point, and a routine awaiting it carries on as if it had
// finished normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("A routine stopped on an error: ") + e.what());
  } catch (...) {
    LogError("A routine stopped on an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(HandleType awaiting) noexcept {
  // The awaited routine runs to its first wait now; from then on the
  // scheduler resumes the innermost routine of the chain.
  handle_.promise().parent = awaiting;
  awaiting.promise().child = handle_;
  awaiting.promise().wake_time = 0.0;
  awaiting.promise().wake_frame = 0;
  handle_.resume();
  if (handle_.done()) {
    // The link must go, since the finished frame dies with its Routine and Step would follow a
    // dead handle.
    awaiting.promise().child = {};
    return false; // finished at once: the awaiting routine goes straight on
  }
  return true;
}

void WaitAwaitable::await_suspend(Routine::HandleType handle) noexcept {
  auto& p = handle.promise();
  p.clock = clock;
  // Wait(0.5) at time 12.0 on frame 100 is due on the first frame from 101 on whose time is at
  // least 12.5. The frame condition makes even a zero wait last one frame.
  p.wake_time = Now(clock) + seconds;
  p.wake_frame = Time::FrameCount() + 1;
}

void NextFrameAwaitable::await_suspend(Routine::HandleType handle) noexcept {
  auto& p = handle.promise();
  p.clock = RoutineClock::Engine;
  p.wake_time = 0.0;
  p.wake_frame = Time::FrameCount() + 1;
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

uint64_t RoutineScheduler::Start(Component* owner, Routine&& routine) {
  if (!owner || !routine.Valid()) return 0;
  if (!owner->gameObject().ActiveInHierarchy() || owner->IsDestroying()) {
    LogWarning("A routine can't start on an inactive or destroyed object: " +
               owner->gameObject().name());
    return 0;
  }
  uint64_t id = next_id_++;
  Entry entry{id, owner, owner->slot_index(), owner->slot_generation(), routine.Release()};
  entries_.push_back(entry);
  // Run to the first wait right away.
  size_t index = entries_.size() - 1;
  entries_[index].running = true;
  ++walking_;
  Routine::HandleType h = entries_[index].handle;
  h.resume();
  --walking_;
  for (Entry& e : entries_)
    if (e.id == id) {
      e.running = false;
      if (h.done() || e.stop_requested) Finish(e);
      break;
    }
  Compact();
  return id;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id && e.handle) return true;
  return false;
}

void RoutineScheduler::Finish(Entry& entry) {
  if (!entry.handle) return;
  if (entry.running) {
    entry.stop_requested = true; // never destroy a frame while it runs
    return;
  }
  // Awaited routines are owned by the Routine temporaries in their parents'
  // frames, so destroying the outermost frees the whole chain.
  entry.handle.destroy();
  entry.handle = {};
}

void RoutineScheduler::Stop(uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id) Finish(e);
  Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner) Finish(e);
  Compact();
}

bool RoutineScheduler::IsDue(Routine::HandleType h) const {
  const auto& p = h.promise();
  if (Time::FrameCount() < p.wake_frame) return false;
  return Now(p.clock) >= p.wake_time;
}

bool RoutineScheduler::Step(Entry& entry) {
  Routine::HandleType h = entry.handle;
  while (h.promise().child) h = h.promise().child;
  if (!IsDue(h)) return false;
  h.resume();
  // A finished inner routine hands control back to the one awaiting it.
  while (h.done() && h.promise().parent) {
    Routine::HandleType parent = h.promise().parent;
    // Cleared before the resume, because the parent may at once await another routine and set a
    // new child. That resume can also destroy the finished frame, so h moves on to the parent
    // without being read again.
    parent.promise().child = {};
    parent.resume();
    h = parent;
  }
  return entry.handle.done();
}

void RoutineScheduler::ResumeDue() {
  ++walking_;
  size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (!entries_[i].handle || entries_[i].stop_requested) continue;
    Component* owner =
        World::Get().ResolveComponent(entries_[i].owner_index, entries_[i].owner_generation);
    if (!owner || !owner->gameObject().ActiveInHierarchy()) {
      Finish(entries_[i]);
      continue;
    }
    uint64_t id = entries_[i].id;
    entries_[i].running = true;
    Entry copy = entries_[i];
    bool done = Step(copy);
    // The vector may have grown while the routine ran.
    for (Entry& e : entries_)
      if (e.id == id) {
        e.running = false;
        if (done || e.stop_requested) Finish(e);
        break;
      }
  }
  --walking_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (walking_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_) {
    e.running = false;
    Finish(e);
  }
  entries_.clear();
}

} // namespace engine
