#include "game/ui/time_clock_ui.h"

#include "game/core/player_data.h"

#include "engine/core/type_registry.h"
#include "engine/i18n/tr.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

#include <cmath>
#include <cstdio>

namespace Furrowkin {

FK_COMPONENT(TimeClockUI)

void TimeClockUI::Update() {
  PlayerData* record = PlayerData::Get();
  if (!record) return;
  if (engine::Text* day = day_txt.Get())
    day->SetSourceText("天数 {0}", {engine::FormatNumber(record->day)});
  if (engine::Text* time = time_txt.Get()) time->SetText(FormatTime(record->day_time));
  if (engine::UIImage* fill = clock_fill.Get()) {
    Dial dial = DialAt(record->day_time);
    fill->fill_clockwise = dial.clockwise;
    fill->SetFillAmount(dial.fill);
  }
}

std::string TimeClockUI::FormatTime(float day_time) {
  // A hair over the float's own error, so that 7:05 stored as 7.08333 never
  // reads 7:04.
  double minutes_total = static_cast<double>(day_time) * 60.0 + 1e-4;
  // The same margin as above, turned from minutes into hours, so hour and minutes roll over
  // together: 6.9999995 reads 7:00, not 6:00.
  int hour = static_cast<int>(std::floor(static_cast<double>(day_time) + 1e-4 / 60.0));
  int minutes = static_cast<int>(std::floor(std::fmod(minutes_total, 60.0)));
  char text[32];
  std::snprintf(text, sizeof(text), "%d:%02d", hour, minutes);
  return text;
}

TimeClockUI::Dial TimeClockUI::DialAt(float day_time) {
  // Hour 6 gives 0.5 clockwise and hour 18 gives 0.5 counter-clockwise. Noon itself takes the
  // second branch with a fill of 1, where the morning ends.
  if (day_time < 12.0f) return Dial{day_time / 12.0f, true};
  return Dial{1.0f - (day_time - 12.0f) / 12.0f, false};
}

} // namespace Furrowkin
