#pragma once
// One web GET request and, once it is over, its answer. Requests run
// through the web system, which moves them along once a frame on the main
// thread; a routine waits for one like this:
//
//   auto request = engine::WebGet(url, 10.0f);
//   co_await engine::WaitForRequest(request);
//   if (request->Succeeded()) Parse(request->body());
//   else LogWarning("Failed to get city address: " + request->error());
//
// Only a 2xx answer succeeds: a 404 or a 500 is a failure, with its code
// and body kept for the log.

#include "engine/core/routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class WebRequestStatus { Pending = 0, Done = 1, Failed = 2 };

class WebRequest {
public:
  WebRequest(std::string url, float timeout_seconds);

  const std::string& url() const { return url_; }
  float timeout() const { return timeout_; }
  WebRequestStatus status() const { return status_; }
  // Over, either way.
  bool Done() const { return status_ != WebRequestStatus::Pending; }
  bool Succeeded() const { return status_ == WebRequestStatus::Done; }
  // The HTTP status (0 when no answer came).
  long response_code() const { return response_code_; }
  const std::string& body() const { return body_; }
  // Why it failed, in a sentence ("" when it succeeded or is pending).
  const std::string& error() const { return error_; }

  // Gives up on a pending request; it fails with "aborted".
  void Abort();
  bool AbortRequested() const { return abort_requested_; }

  // ---- for web back ends ----
  // An answer arrived: 2xx succeeds, anything else fails.
  void Finish(long response_code, std::string body);
  // No answer (refused, timed out, bad address, aborted).
  void Fail(std::string error);

private:
  std::string url_;
  float timeout_;
  WebRequestStatus status_ = WebRequestStatus::Pending;
  long response_code_ = 0;
  std::string body_;
  std::string error_;
  bool abort_requested_ = false;
};

// Starts a GET of `url` with the running web system; the request fails at
// once when there is none. `timeout_seconds` covers the whole exchange.
std::shared_ptr<WebRequest> WebGet(std::string_view url, float timeout_seconds = 10.0f);

// A routine that returns once `request` is over (co_await it).
Routine WaitForRequest(std::shared_ptr<WebRequest> request);

// The URL without its query and fragment, for log lines (queries may carry keys).
std::string UrlForLog(std::string_view url);

} // namespace engine
