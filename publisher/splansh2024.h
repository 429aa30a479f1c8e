#pragma once
// The splash screen. It silences the engine's log for the rest of the
// process (as the release build of the phone app does; set FURROWKIN_LOG to
// keep it) and, on the first splash of a process only, shows its "policy"
// overlay after a moment. A later splash in the same process hides itself.

#include "engine/core/component.h"
#include "engine/core/reflect.h"

class Splansh2024 : public engine::Component {
public:
  FK_REFLECT(Splansh2024)
  FK_REFLECT_END

  static inline bool isNoFirst = false;
  // Seconds from the splash to the policy overlay.
  static constexpr float kPolicyDelay = 3.0f;

  void Start() override;
  // Activates the child "policy".
  void policyShow();
};
