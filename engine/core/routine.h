#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   Routine Door::OpenRoutine(Door* door) {
//     door->opening = true;
//     co_await Wait(0.5f);          // engine seconds (pauses never stop it)
//     co_await WaitGame(2.0f);      // seconds of unpaused game time
//     co_await NextFrame();
//     co_await door->Other(door);   // runs another routine to its end
//   }
//   StartRoutine(OpenRoutine(this));
//
// A routine is owned by the component that started it: it ends, without
// being resumed again, when that component is destroyed or its object is
// deactivated (merely disabling the component does not end it). It runs at
// once up to its first wait; later it resumes after Update each frame.
// Coroutine lambdas never capture; pass parameters by value.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class RoutineClock : uint8_t { Engine, Game };

class Routine {
public:
  struct promise_type {
    // What the routine waits for (set by the awaitables).
    double wake_time = 0.0;
    uint64_t wake_frame = 0;
    RoutineClock clock = RoutineClock::Engine;
    std::coroutine_handle<promise_type> child; // a routine this one awaits
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  HandleType Release() {
    HandleType h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one until it finishes.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(HandleType awaiting) noexcept;
  void await_resume() noexcept {}

private:
  HandleType handle_;
};

// ---- awaitables ----

struct WaitAwaitable {
  double seconds;
  RoutineClock clock;
  bool await_ready() const noexcept { return false; } // always at least one frame
  void await_suspend(Routine::HandleType handle) noexcept;
  void await_resume() noexcept {}
};

struct NextFrameAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType handle) noexcept;
  void await_resume() noexcept {}
};

// Waits at least `seconds` of engine time (resumes on a later frame).
inline WaitAwaitable Wait(double seconds) {
  return {seconds, RoutineClock::Engine};
}
// Waits `seconds` of game time, which stands still while the game is paused.
inline WaitAwaitable WaitGame(double seconds) {
  return {seconds, RoutineClock::Game};
}
inline NextFrameAwaitable NextFrame() {
  return {};
}

class Component;

// Runs every routine; owned by the World.
class RoutineScheduler {
public:
  ~RoutineScheduler();
  uint64_t Start(Component* owner, Routine&& routine);
  void Stop(uint64_t id);
  void StopOwnedBy(const Component* owner);
  // Resumes every routine whose wait is over; ends those whose owner is gone
  // or inactive.
  void ResumeDue();
  void Clear();
  size_t Count() const { return entries_.size(); }
  bool IsRunning(uint64_t id) const;

private:
  struct Entry {
    uint64_t id;
    Component* owner;
    uint32_t owner_index, owner_generation;
    Routine::HandleType handle;
    bool running = false;
    bool stop_requested = false;
  };
  // Resumes the innermost awaited routine of `entry`; true when all finished.
  bool Step(Entry& entry);
  bool IsDue(Routine::HandleType innermost) const;
  void Finish(Entry& entry);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t next_id_ = 1;
  int walking_ = 0;
};

} // namespace engine
