#pragma once
// A web back end that answers from a table: for tests and headless runs,
// where the game must behave the same without a network. Answers come on a
// later Poll, never inside WebGet, and can be delayed in engine time
// (unscaled) to try timeouts.

#include "engine/net/web_backend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FakeWebAnswer {
  long code = 200;
  std::string body;
  // Engine seconds from the request to the answer.
  double delay = 0.0;
  // When set, no answer comes: the request fails with this text.
  std::string error;

  static FakeWebAnswer Reply(long code, std::string body, double delay = 0.0) {
    FakeWebAnswer answer;
    answer.code = code;
    answer.body = std::move(body);
    answer.delay = delay;
    return answer;
  }
  static FakeWebAnswer Unreachable(std::string error, double delay = 0.0) {
    FakeWebAnswer answer;
    answer.code = 0;
    answer.error = std::move(error);
    answer.delay = delay;
    return answer;
  }
};

class FakeWebBackend final : public WebBackend {
public:
  FakeWebBackend();
  ~FakeWebBackend() override;

  // The answer to a GET of exactly `url`.
  void SetAnswer(std::string url, FakeWebAnswer answer);
  // The answer to any address not in the table (by default: unreachable).
  void SetDefaultAnswer(FakeWebAnswer answer) { default_answer_ = std::move(answer); }
  // Every address asked for, in order.
  const std::vector<std::string>& requested() const { return requested_; }

  std::string_view Name() const override { return "fake"; }
  void Start(const std::shared_ptr<WebRequest>& request) override;
  void Poll() override;
  int PendingCount() const override { return int(pending_.size()); }

private:
  struct Pending {
    std::shared_ptr<WebRequest> request;
    FakeWebAnswer answer;
    double started = 0.0;
  };
  std::unordered_map<std::string, FakeWebAnswer> answers_;
  FakeWebAnswer default_answer_;
  std::vector<std::string> requested_;
  std::vector<Pending> pending_;
};

} // namespace engine
