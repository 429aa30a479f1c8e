#pragma once
// Web requests through libcurl's multi interface: every transfer advances a
// little in each Poll, never blocking the frame. Only http and https are
// allowed, for the first address and for redirects; certificates are
// checked; a reply is capped in size.

#include "engine/net/web_backend.h"

#include <memory>
#include <vector>

namespace engine {

class CurlWebBackend final : public WebBackend {
public:
  // Replies larger than this fail rather than fill memory.
  static constexpr size_t kMaxReplyBytes = 16u << 20;

  CurlWebBackend();
  ~CurlWebBackend() override;

  std::string_view Name() const override { return "libcurl"; }
  void Start(const std::shared_ptr<WebRequest>& request) override;
  void Poll() override;
  int PendingCount() const override { return int(transfers_.size()); }

  // One running transfer (defined in the source).
  struct Transfer;

private:
  void Complete(Transfer& transfer, int curl_code);
  void Remove(Transfer& transfer);

  void* multi_ = nullptr; // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace engine
