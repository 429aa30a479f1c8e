#pragma once
// The application the game runs inside (on a phone, the publisher's shell;
// on a desktop, a stand-in). The game calls its methods by name; it answers
// later by posting callbacks through the bridge. A back end reports a call
// it cannot make by throwing HostError; the bridge swallows it.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class HostBridge;

class HostError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class HostBackend {
public:
  virtual ~HostBackend() = default;
  // "desktop", "recording": for the log.
  virtual std::string_view Name() const = 0;
  // A method without arguments ("ShowAD_JL").
  virtual void Call(std::string_view method) = 0;
  // A method with three strings: by convention the receiving object's name,
  // the method to call back on it and a test value ("SetPolicy").
  virtual void Call(std::string_view method, const std::string& first, const std::string& second,
                    const std::string& third) = 0;
  // A method that returns a string.
  virtual std::string CallForString(std::string_view method) = 0;
  // Once a frame, on the main thread, before callbacks are delivered.
  virtual void Update() {}

  // Set by the bridge when the back end is installed.
  void Attach(HostBridge* bridge) { bridge_ = bridge; }

protected:
  HostBridge* bridge_ = nullptr;
};

} // namespace engine
