#pragma once
// A host for tests: records every call, answers value requests with
// scripted values, can be told to fail a method as a host lacking it would,
// and lets the test post callbacks as the host would.

#include "engine/host/host_backend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class RecordingHost final : public HostBackend {
public:
  struct Call {
    std::string method;
    std::vector<std::string> arguments; // empty, or the three strings
  };

  std::string_view Name() const override { return "recording"; }
  void Call(std::string_view method) override;
  void Call(std::string_view method, const std::string& first, const std::string& second,
            const std::string& third) override;
  std::string CallForString(std::string_view method) override;

  const std::vector<struct Call>& calls() const { return calls_; }
  int CountCalls(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

  // What CallForString(method) returns.
  void SetValue(std::string method, std::string value) {
    values_[std::move(method)] = std::move(value);
  }
  // Answers a three-string call of `method` at once, by posting
  // second(answer) to the object named first.
  void SetAnswer(std::string method, std::string answer) {
    answers_[std::move(method)] = std::move(answer);
  }
  // Calls of `method` throw HostError.
  void SetFailing(std::string method) { failing_.insert(std::move(method)); }

  // Posts a callback through the bridge, as the host would.
  void PushCallback(std::string object_name, std::string method, std::string argument = "");

private:
  void Record(std::string_view method, std::vector<std::string> arguments);

  std::vector<struct Call> calls_;
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> answers_;
  std::set<std::string, std::less<>> failing_;
};

} // namespace engine
