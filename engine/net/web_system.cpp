/*
 * Keeps the single web system in g_system and lends the World a raw pointer to it. The static
 * Start and Shutdown pair AddSystem with RemoveSystem, while the member functions forward to the
 * back end, which must not be null.
 */
#include "engine/net/web_system.h"

#include "engine/net/curl_web_backend.h"
#include "engine/net/web_backend.h"
#include "engine/net/web_request.h"

namespace engine {

namespace {
std::unique_ptr<WebSystem> g_system;
}

WebSystem* WebSystem::Get() {
  return g_system.get();
}

WebSystem& WebSystem::Start(std::unique_ptr<WebBackend> backend) {
  Shutdown();
  g_system = std::make_unique<WebSystem>(backend ? std::move(backend)
                                                 : std::make_unique<CurlWebBackend>());
  World::Get().AddSystem(g_system.get());
  return *g_system;
}

void WebSystem::Shutdown() {
  if (!g_system) return;
  // The World must let go of its raw pointer before reset destroys the system and, with it, the
  // back end.
  World::Get().RemoveSystem(g_system.get());
  g_system.reset();
}

WebSystem::WebSystem(std::unique_ptr<WebBackend> backend) : backend_(std::move(backend)) {}

// The back end fails what is still pending as it goes.
WebSystem::~WebSystem() = default;

void WebSystem::Start(const std::shared_ptr<WebRequest>& request) {
  backend_->Start(request);
}

void WebSystem::Poll() {
  backend_->Poll();
}

int WebSystem::PendingCount() const {
  return backend_->PendingCount();
}

} // namespace engine
