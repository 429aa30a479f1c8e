#pragma once
// A bar that shows a whole number between a minimum and a maximum: a
// picture filled to that fraction and, optionally, the number. A rolled
// change glides from the old value to the new one over 2 seconds.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace engine {
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class ProgressBar : public engine::Component {
public:
  // Seconds a rolled change takes.
  static constexpr float kRollTime = 2.0f;

  // ---- settings ----
  engine::Handle<engine::UIImage> bar_fill;
  engine::Handle<engine::Text> bar_text;
  int max_value = 100;
  int min_value = 0;

  FK_REFLECT(ProgressBar)
  FK_FIELD(bar_fill)
  FK_FIELD(bar_text)
  FK_FIELD(max_value)
  FK_FIELD(min_value)
  FK_REFLECT_END

  // ---- run-time state ----
  int target_value = 0;
  int current_value = 0;
  int start_value = 0;
  float current_value_float = 0.0f;
  float timer = 0.0f;

  void Start() override;
  void Update() override;

  // Jumps to `val` at once.
  void SetValue(int val);
  // Glides to `val`.
  void SetValueRoll(int val);
  void SetMax(int val) { max_value = val; }
  void SetMin(int val) { min_value = val; }
  // The shown fraction; a bar whose range is empty reads full.
  float GetFill() const;
};

} // namespace Furrowkin
