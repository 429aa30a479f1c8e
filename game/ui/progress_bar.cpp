#include "game/ui/progress_bar.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <string>

namespace Furrowkin {

FK_COMPONENT(ProgressBar)

void ProgressBar::Start() {
  start_value = current_value;
}

void ProgressBar::Update() {
  if (current_value == target_value) {
    start_value = current_value;
    current_value_float = static_cast<float>(current_value);
  } else {
    timer += engine::Time::DeltaTime();
    float t = std::clamp(timer / kRollTime, 0.0f, 1.0f);
    current_value_float = t * static_cast<float>(target_value) + (1.0f - t) * start_value;
    current_value = engine::mathf::RoundToInt(current_value_float);
  }
  if (engine::UIImage* fill = bar_fill.Get()) fill->SetFillAmount(GetFill());
  if (engine::Text* text = bar_text.Get()) text->SetText(engine::FormatNumber(current_value));
}

void ProgressBar::SetValue(int val) {
  target_value = val;
  current_value = val;
  start_value = val;
  current_value_float = static_cast<float>(val);
  timer = 0.0f;
}

void ProgressBar::SetValueRoll(int val) {
  if (val == target_value) return; // the roll under way goes on
  // A new target in mid-roll starts from the number now shown, so the bar does not jump.
  start_value = current_value;
  target_value = val;
  timer = 0.0f;
}

float ProgressBar::GetFill() const {
  // Avoids a division by zero.
  if (max_value == min_value) return 1.0f;
  return (current_value_float - static_cast<float>(min_value)) /
         static_cast<float>(max_value - min_value);
}

} // namespace Furrowkin
