/*
 * Answers path requests through one shared first-in-first-out queue: CalculatePath pushes a
 * request, CalculateThread pops the oldest and writes the result into that same shared object, and
 * the callback runs last. The queue's mutex guards the queue alone, not the fields of a request
 * that has been handed out.
 */
#include "game/core/nav_mesh_tool.h"

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_path.h"

namespace Furrowkin {

// ---- queue ----

void NavMeshToolQueue::Enqueue(std::shared_ptr<NavMeshToolPath> request) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(request));
}

std::shared_ptr<NavMeshToolPath> NavMeshToolQueue::Dequeue() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Calling front() on an empty deque is undefined, so the check shares the lock with the pop.
  if (queue_.empty()) return nullptr;
  std::shared_ptr<NavMeshToolPath> request = std::move(queue_.front());
  queue_.pop_front();
  return request;
}

size_t NavMeshToolQueue::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void NavMeshToolQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.clear();
}

// ---- paths ----

void NavMeshTool::CalculatePath(glm::vec3 from, glm::vec3 to, int layerMask,
                                const Callback& callback) {
  auto request = std::make_shared<NavMeshToolPath>();
  request->from = from;
  request->to = to;
  request->layerMask = layerMask;
  thread_list.Enqueue(request);
  CalculateThread();
  if (callback) callback(request);
}

void NavMeshTool::CalculateThread() {
  std::shared_ptr<NavMeshToolPath> request = thread_list.Dequeue();
  if (!request) return;
  engine::NavMeshPath result;
  engine::NavMesh* navmesh = engine::NavMesh::Current();
  engine::NavMeshPathStatus status =
      navmesh ? navmesh->CalculatePath(request->from, request->to, request->layerMask, result)
              : engine::NavMeshPathStatus::Invalid;
  // Only a complete path counts as success; the corners are taken over whatever the status.
  request->success = status == engine::NavMeshPathStatus::Complete;
  request->path = std::move(result.corners);
  // Set last, and also when there is no mesh.
  request->completed = true;
}

} // namespace Furrowkin
