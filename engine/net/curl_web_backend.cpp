/*
 * Runs GET requests on libcurl's multi interface, on whichever thread calls Poll. Start checks the
 * address, sets up an easy handle and keeps a Transfer for it. Poll drops aborted requests, lets
 * libcurl advance the others and hands those that ended to Complete, which settles the request and
 * then calls Remove. libcurl holds the raw address of each Transfer, so they live behind
 * unique_ptr and stay put when the vector grows or shrinks.
 */
#include "engine/net/curl_web_backend.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>

namespace engine {

struct CurlWebBackend::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  std::string body;
  bool too_large = false;
  // libcurl writes into this buffer during the transfer, so it must outlive the easy handle.
  // Starting zeroed lets Complete tell whether a message was written.
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

// Called once for each piece of the reply, so the cap is tested against the running total:
// 16777216 bytes in all still pass, one more stops the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlWebBackend::Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->body.size() + bytes > CurlWebBackend::kMaxReplyBytes) {
    transfer->too_large = true;
    return 0; // makes libcurl stop with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

bool IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower((unsigned char)b); });
  };
  return starts("http://") || starts("https://");
}

} // namespace

CurlWebBackend::CurlWebBackend() {
  // Once per process, before any other libcurl call (main thread only).
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) LogError("Web: libcurl failed to initialise; web requests will fail");
  multi_ = initialised ? curl_multi_init() : nullptr;
}

CurlWebBackend::~CurlWebBackend() {
  // Each handle must leave the multi handle before that is cleaned up. If multi_ is null, Start
  // never stored a transfer and the loop is skipped.
  while (!transfers_.empty()) {
    transfers_.back()->request->Fail("the web system shut down");
    Remove(*transfers_.back());
  }
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

void CurlWebBackend::Start(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->Done()) return;
  if (!IsWebAddress(request->url())) {
    request->Fail("not an http or https address: " + UrlForLog(request->url()));
    return;
  }
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    request->Fail("libcurl could not start a transfer");
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = easy;
  static const std::string agent = "Furrowkin/" + ApplicationVersion();
  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
  // libcurl wants whole milliseconds: 10.0f becomes 10000. Zero means no time limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request->timeout() * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    // The handle never joined the multi handle, so a plain cleanup is enough. No Poll will see
    // this request, so it has to be failed here.
    curl_easy_cleanup(easy);
    request->Fail("libcurl could not start a transfer");
    return;
  }
  transfers_.push_back(std::move(transfer));
}

void CurlWebBackend::Poll() {
  // Runs backwards because Remove erases entry i, which shifts only entries already visited.
  for (size_t i = transfers_.size(); i-- > 0;) {
    if (transfers_[i]->request->AbortRequested()) {
      transfers_[i]->request->Fail("aborted");
      Remove(*transfers_[i]);
    }
  }
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Complete removes the easy handle, after which libcurl no longer guarantees the message; the
    // result is therefore passed by value and the message is not read again.
    if (transfer) Complete(*transfer, message->data.result);
  }
}

void CurlWebBackend::Complete(Transfer& transfer, int curl_code) {
  WebRequest& request = *transfer.request;
  auto code = static_cast<CURLcode>(curl_code);
  if (code == CURLE_OK) {
    // A 404 is still CURLE_OK: the status code decides.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.Finish(status, std::move(transfer.body));
  } else if (transfer.too_large) {
    // A reply over the cap ends as a general write error, so the flag is tested before the error
    // code is turned into text. The shift gives 16777216 >> 20 = 16.
    request.Fail("the reply from " + UrlForLog(request.url()) + " is larger than " +
                 std::to_string(kMaxReplyBytes >> 20) + " MB");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    request.Fail("timed out after " + std::to_string(int(request.timeout() * 1000.0f)) +
                 " ms: " + UrlForLog(request.url()));
  } else {
    std::string detail = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
    request.Fail(detail + ": " + UrlForLog(request.url()));
  }
  // Must come last: it destroys the transfer, and `request` is reached through it.
  Remove(transfer);
}

// Detaches the handle from the multi handle before freeing it, the order libcurl asks for. The
// erase destroys `transfer` itself, so callers must not touch it afterwards.
void CurlWebBackend::Remove(Transfer& transfer) {
  curl_multi_remove_handle(Multi(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& t) { return t.get() == &transfer; });
  if (it != transfers_.end()) transfers_.erase(it);
}

} // namespace engine
