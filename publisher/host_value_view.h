#pragma once
// The base of the small views that ask the host for a value each time they
// appear (the game's display name, the service mail box, whether a button
// is offered) and show or hide themselves by the answer. The request names
// this object and the method to call back on it; the host answers later
// through the engine's message to the named object.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <string>
#include <string_view>

class HostValueView : public engine::Component {
public:
  // Passed to the host as the test value.
  std::string TestValue = "-1";

  FK_REFLECT(HostValueView)
  FK_FIELD(TestValue)
  FK_REFLECT_END

  // The answer that means "not offered".
  static constexpr std::string_view kNotOffered = "-1";

  void OnEnable() override;

protected:
  // The host method asked ("SetPolicy") and the callback it answers with.
  virtual std::string_view HostMethod() const = 0;
  virtual std::string_view CallbackMethod() const = 0;
  // Runs after each request.
  virtual void AfterRequest() {}
};

// A button that the host may withhold ("-1") and that calls a host method
// when clicked. The click handler is attached once, however often the
// button reappears.
class HostOptionButton : public HostValueView {
public:
  // True once the click handler has been attached.
  bool FirstEnable = false;

  FK_REFLECT_DERIVED(HostOptionButton, HostValueView)
  FK_FIELD(FirstEnable)
  FK_REFLECT_END

protected:
  // The host method a click calls ("Policy").
  virtual std::string_view ClickMethod() const = 0;
  void AfterRequest() override;
  // "-1" hides the button; any other answer leaves it as it is.
  void OnAnswer(const std::string& value);
};
