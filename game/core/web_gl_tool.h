#pragma once
// What kind of device the game runs on, as the platform answers it.

namespace Furrowkin {

class WebGLTool {
public:
  // True on phone builds (Android); false on desktop builds.
  static constexpr bool isMobile() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
  }
};

} // namespace Furrowkin
