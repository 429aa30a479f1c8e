/*
 * Smooths the unscaled frame time in Update and draws it as one line of text from a GUI listener
 * that Start registers.
 */
#include "game/ui/frame_rate.h"

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/input/screen.h"
#include "engine/ui/immediate_gui.h"

#include <cstdio>
#include <string>

namespace Furrowkin {

FK_COMPONENT(FrameRate)

void FrameRate::Start() {
  style.alignment = engine::TextAnchor::UpperLeft;
  style.font_size = engine::Screen::Height() / 50;
  style.color = glm::vec4(0.0f, 0.0f, 0.4f, 1.0f);
  engine::ImmediateGui::onGui.AddListener(this, [this] {
    int height = engine::Screen::Height() / 50;
    engine::UIRect box{0.0f, static_cast<float>(engine::Screen::Height() - height),
                       static_cast<float>(engine::Screen::Width()), static_cast<float>(height)};
    engine::ImmediateGui::Label(box, FormatReadout(average_delta), style);
  });
}

void FrameRate::Update() {
  // Closes a fifth of the gap each frame: an average of 0.010 and a frame of 0.020 give 0.012.
  // Starting from 0, the first readings climb.
  average_delta += (engine::Time::UnscaledDeltaTime() - average_delta) * 0.2f;
}

std::string FrameRate::FormatReadout(float delta) {
  char text[64];
  // Before the first Update the average is 0, so the rate reads 0 instead of dividing by zero.
  double fps = delta > 0.0f ? 1.0 / delta : 0.0;
  std::snprintf(text, sizeof(text), "%.1f ms (%.0f fps)", delta * 1000.0, fps);
  return text;
}

} // namespace Furrowkin
