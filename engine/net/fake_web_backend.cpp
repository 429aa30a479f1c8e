/*
 * Settles requests from a table keyed by the exact URL, timed by the unscaled engine clock. Start
 * copies the chosen answer into a pending entry, so a later SetAnswer does not change requests
 * already under way. Poll weighs the time since the start against the answer's delay and the
 * request's timeout, then settles the entry or keeps it.
 */
#include "engine/net/fake_web_backend.h"

#include "engine/core/time.h"
#include "engine/net/web_request.h"

#include <cstdio>

namespace engine {

FakeWebBackend::FakeWebBackend() {
  default_answer_.error = "could not connect (no such address in the test table)";
}

FakeWebBackend::~FakeWebBackend() {
  for (Pending& p : pending_) p.request->Fail("the web system shut down");
}

void FakeWebBackend::SetAnswer(std::string url, FakeWebAnswer answer) {
  answers_[std::move(url)] = std::move(answer);
}

void FakeWebBackend::Start(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->Done()) return;
  requested_.push_back(request->url());
  auto it = answers_.find(request->url());
  pending_.push_back(
      {request, it != answers_.end() ? it->second : default_answer_, Time::UnscaledTime()});
}

void FakeWebBackend::Poll() {
  double now = Time::UnscaledTime();
  std::vector<Pending> still;
  // Work on a copy: finishing a request may start another.
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (Pending& p : pending) {
    WebRequest& request = *p.request;
    // Otherwise the elapsed time would be negative and the request would wait too long.
    if (p.started > now) p.started = now; // the clock was reset (World::Reset)
    double timeout = request.timeout();
    // A delay equal to the timeout counts as timed out: with delay 12 and timeout 10 the request
    // fails at 10 seconds. A timeout of 0 sets no limit.
    bool times_out = timeout > 0.0 && p.answer.delay >= timeout;
    if (request.AbortRequested()) {
      request.Fail("aborted");
    } else if (times_out && now - p.started >= timeout) {
      char text[64];
      std::snprintf(text, sizeof text, "timed out after %d ms: ", int(timeout * 1000.0));
      request.Fail(text + UrlForLog(request.url()));
    } else if (!times_out && now - p.started >= p.answer.delay) {
      if (p.answer.error.empty()) {
        request.Finish(p.answer.code, p.answer.body);
      } else {
        request.Fail(p.answer.error + ": " + UrlForLog(request.url()));
      }
    } else {
      still.push_back(std::move(p));
    }
  }
  // Requests started during the loop are in pending_; they go behind the older ones and are first
  // looked at in the next Poll.
  for (Pending& p : pending_) still.push_back(std::move(p));
  pending_ = std::move(still);
}

} // namespace engine
