#pragma once
// Path finding on the scene's navigation mesh in the game's own terms: a
// request (from, to, the areas allowed) goes into a queue and comes back with
// whether a complete path was found and its corners. The queue may be filled
// from any thread; every request is answered on the main thread within the
// call that made it.

#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <vector>

namespace Furrowkin {

// One path request and its answer.
struct NavMeshToolPath {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  int layerMask = -1;          // the navigation areas allowed (bit n for area n)
  bool completed = false;      // the request was processed
  bool success = false;        // a complete path was found
  std::vector<glm::vec3> path; // the corners, start first
};

// A first-in-first-out queue of pending requests, safe for several threads.
class NavMeshToolQueue {
public:
  void Enqueue(std::shared_ptr<NavMeshToolPath> request);
  // The oldest request, or nullptr when the queue is empty.
  std::shared_ptr<NavMeshToolPath> Dequeue();
  size_t Count() const;
  void Clear();

private:
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<NavMeshToolPath>> queue_;
};

class NavMeshTool {
public:
  using Callback = std::function<void(std::shared_ptr<NavMeshToolPath>)>;

  // Queues a request, answers the oldest queued one at once and then calls
  // `callback` (when given) with the new request.
  static void CalculatePath(glm::vec3 from, glm::vec3 to, int layerMask, const Callback& callback);
  // Answers the oldest queued request; nothing when the queue is empty. A
  // scene without a navigation mesh answers every request with no path.
  static void CalculateThread();

  static inline NavMeshToolQueue thread_list;
};

} // namespace Furrowkin
