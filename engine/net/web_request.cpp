/*
 * Keeps a request's one-way life: it is Pending until Finish or Fail settles it, and later calls
 * change nothing. WebGet creates the request and hands it to the running web system, and
 * WaitForRequest checks it once a frame.
 */
#include "engine/net/web_request.h"

#include "engine/net/web_system.h"

namespace engine {

WebRequest::WebRequest(std::string url, float timeout_seconds)
    : url_(std::move(url)), timeout_(timeout_seconds > 0.0f ? timeout_seconds : 0.0f) {}

void WebRequest::Abort() {
  // Only raises a flag; the request stays Pending until a back end's Poll sees it and calls Fail.
  if (!Done()) abort_requested_ = true;
}

void WebRequest::Finish(long response_code, std::string body) {
  if (Done()) return;
  response_code_ = response_code;
  body_ = std::move(body);
  // 204 succeeds, while 304 fails with "HTTP 304 from ..." and keeps its body.
  if (response_code >= 200 && response_code < 300) {
    status_ = WebRequestStatus::Done;
  } else {
    status_ = WebRequestStatus::Failed;
    error_ = "HTTP " + std::to_string(response_code) + " from " + UrlForLog(url_);
  }
}

void WebRequest::Fail(std::string error) {
  if (Done()) return;
  status_ = WebRequestStatus::Failed;
  error_ = std::move(error);
}

std::shared_ptr<WebRequest> WebGet(std::string_view url, float timeout_seconds) {
  auto request = std::make_shared<WebRequest>(std::string(url), timeout_seconds);
  if (WebSystem* web = WebSystem::Get()) {
    web->Start(request);
  } else {
    request->Fail("no web back end is running");
  }
  return request;
}

Routine WaitForRequest(std::shared_ptr<WebRequest> request) {
  while (request && !request->Done()) co_await NextFrame();
}

std::string UrlForLog(std::string_view url) {
  // Without either mark, find_first_of gives npos and substr keeps the whole text; "path?k=1#top"
  // becomes "path".
  size_t cut = url.find_first_of("?#");
  return std::string(url.substr(0, cut));
}

} // namespace engine
