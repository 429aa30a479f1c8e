#pragma once
// How requests reach the network: libcurl for real, a table of canned
// answers for tests and headless runs. The web system owns one back end.

#include <memory>
#include <string_view>

namespace engine {

class WebRequest;

class WebBackend {
public:
  virtual ~WebBackend() = default;
  virtual std::string_view Name() const = 0;
  // Begins the transfer (or fails the request at once).
  virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
  // Moves transfers along without blocking; finishes or fails those that are
  // over, and drops those whose request was aborted (failing them).
  virtual void Poll() = 0;
  // Transfers still running.
  virtual int PendingCount() const = 0;
};

} // namespace engine
