#pragma once
// The web system: runs web requests on the main thread. Its back end is
// polled at the start of every frame, so a request started in one frame is
// answered in a later one and the game never sees a thread.

#include "engine/core/world.h"

#include <memory>

namespace engine {

class WebBackend;
class WebRequest;

class WebSystem final : public EngineSystem {
public:
  // The running system, or nullptr when none was started.
  static WebSystem* Get();
  // Joins the World with `backend` (libcurl when none is given). A second
  // Start replaces the first, failing its pending requests.
  static WebSystem& Start(std::unique_ptr<WebBackend> backend = nullptr);
  static void Shutdown();

  explicit WebSystem(std::unique_ptr<WebBackend> backend);
  ~WebSystem() override;

  WebBackend& backend() { return *backend_; }
  void Start(const std::shared_ptr<WebRequest>& request);
  // Moves every transfer along once (BeginFrame calls it).
  void Poll();
  int PendingCount() const;

  int SystemOrder() const override { return -50; }
  void BeginFrame() override { Poll(); }

private:
  std::unique_ptr<WebBackend> backend_;
};

} // namespace engine
