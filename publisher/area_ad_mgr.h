#pragma once
// Answers two questions for restricting advertisements by place and time: is
// the player in one of the restricted cities (asked once of the publisher's
// IP-lookup service), and is it working time on a working day in mainland
// China (from the carried holiday calendar, in Beijing time).
//
// The IP-lookup service's host is a setting, empty by default: with no host
// no request is made and the player counts as outside the restricted cities.

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "publisher/date_time.h"
#include "publisher/holiday_calendar.h"

#include <cstdint>
#include <string>
#include <string_view>

class AreaAdMgr : public engine::Component {
public:
  // The player's city is one of the restricted ones.
  bool 是禁区 = false;
  // The city request has been started.
  bool 禁区判断 = false;
  // The calendar has been read.
  bool gotSpecialDayInfo = false;
  // The IP-lookup service: "host", "host:port" or a full "https://…" base.
  // Empty: no request.
  std::string ip_service_host;

  FK_REFLECT(AreaAdMgr)
  FK_FIELD(是禁区, engine::FieldOptions::kNotLoaded)
  FK_FIELD(禁区判断, engine::FieldOptions::kNotLoaded)
  FK_FIELD(gotSpecialDayInfo, engine::FieldOptions::kNotLoaded)
  FK_FIELD(ip_service_host)
  FK_REFLECT_END

  static inline SpecialDayList specialDayList;
  // The 2024 calendar of mainland China's public holidays and make-up
  // working days.
  static const std::string holidayMsg;

  // The live instance, created (surviving scene loads) when there is none.
  static AreaAdMgr* Ins();

  void CreateInstance();
  // Starts the city request, once.
  void RequestAdress();
  // Reads the calendar, once.
  void RequestSpecialDay();

  // ---- time ----
  // Now, as a Unix time stamp (0 means "unknown" to the questions below).
  static int64_t bjNow();
  // Seconds from 1970-01-01 08:00:00 Beijing time to a Beijing wall time.
  static int64_t GetTimeStamp(const DateTime& beijing);
  // The Beijing wall time at a time stamp.
  static DateTime GetDateTime(int64_t time_stamp);
  // The same from decimal text; a text that is no time stamp gives the
  // time of stamp 0, with a log line.
  static DateTime GetDateTime(std::string_view time_stamp);

  // ---- questions ----
  // Working time on a working day (true when the time is unknown).
  static bool IsWorkDay();
  static bool IsWeekend();
  // Outside working hours or at the weekend (false when the time is unknown).
  static bool InFreeTime();
  // Before 07:00 or from 20:00.
  static bool IsFreeTime(const DateTime& time);
  static bool IsFreeTime(int64_t time_stamp) { return IsFreeTime(GetDateTime(time_stamp)); }
  static bool IsWeekendIn(const DateTime& time) { return time.IsWeekend(); }
  static bool IsWeekendIn(int64_t time_stamp) { return IsWeekendIn(GetDateTime(time_stamp)); }

  // Whether a city is one of the restricted ones.
  static bool IsRestrictedCity(std::string_view city);
  // The lookup address for a host setting ("" when the setting is unusable).
  static std::string IpLookupUrl(std::string_view host);

private:
  static engine::Routine CityRoutine(AreaAdMgr* self, std::string url);
};
