/*
 * Records each host call first and then plays its scripted outcome, which may be a HostError, a
 * returned string or an answer posted through the bridge.
 */
#include "engine/host/recording_host.h"

#include "engine/host/host_bridge.h"

namespace engine {

void RecordingHost::Record(std::string_view method, std::vector<std::string> arguments) {
  // Recorded before the throw, so CountCalls includes calls that were told to fail.
  calls_.push_back({std::string(method), std::move(arguments)});
  if (failing_.count(method) > 0)
    throw HostError("the recording host was told to fail " + std::string(method));
}

void RecordingHost::Call(std::string_view method) {
  Record(method, {});
}

void RecordingHost::Call(std::string_view method, const std::string& first,
                         const std::string& second, const std::string& third) {
  Record(method, {first, second, third});
  // A method with no scripted answer is just recorded. An answer is only queued on the bridge, so
  // the receiver gets it at the next delivery, not inside this call.
  if (auto it = answers_.find(method); it != answers_.end())
    PushCallback(first, second, it->second);
}

std::string RecordingHost::CallForString(std::string_view method) {
  Record(method, {});
  auto it = values_.find(method);
  if (it == values_.end()) throw HostError("no scripted value for " + std::string(method));
  return it->second;
}

int RecordingHost::CountCalls(std::string_view method) const {
  int count = 0;
  for (const auto& call : calls_) count += call.method == method;
  return count;
}

void RecordingHost::PushCallback(std::string object_name, std::string method,
                                 std::string argument) {
  // Without an attached bridge the callback is dropped.
  if (bridge_)
    bridge_->PostCallback(std::move(object_name), std::move(method), std::move(argument));
}

} // namespace engine
