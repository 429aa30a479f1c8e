#pragma once
// The day and the clock: "天数 " and the day number, the time as hours and
// two-digit minutes, and a dial that fills clockwise through the morning
// and empties counter-clockwise through the afternoon and night.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <string>

namespace engine {
class Text;
class UIImage;
} // namespace engine

namespace Furrowkin {

class TimeClockUI : public engine::Component {
public:
  engine::Handle<engine::Text> day_txt;
  engine::Handle<engine::Text> time_txt;
  engine::Handle<engine::UIImage> clock_fill; // radial fill

  FK_REFLECT(TimeClockUI)
  FK_FIELD(day_txt)
  FK_FIELD(time_txt)
  FK_FIELD(clock_fill)
  FK_REFLECT_END

  void Update() override;

  // "7:05" for 7.0833 hours.
  static std::string FormatTime(float day_time);
  // The dial at this hour: day_time / 12 clockwise until noon, then
  // 1 - (day_time - 12) / 12 counter-clockwise.
  struct Dial {
    float fill = 0.0f;
    bool clockwise = true;
  };
  static Dial DialAt(float day_time);
};

} // namespace Furrowkin
