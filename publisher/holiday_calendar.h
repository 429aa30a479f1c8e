#pragma once
// The calendar of public holidays and make-up working days: the days on
// which the weekday rule does not hold.

#include "publisher/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SpecialDay {
  bool holiday = false; // a day off; false: a make-up working day
  std::string name;     // "国庆节", "春节前补班"
  int wage = 1;         // the pay multiple for working that day
  bool after = false;   // a make-up day after its holiday rather than before
  std::string date;     // "2024-02-04"
  int rest = 0;
};

struct SpecialDayList {
  std::vector<SpecialDay> specialDays;

  // The entry of that (Beijing) date, or nullptr.
  const SpecialDay* FindInfo(const DateTime& date) const;
  // The entry of the Beijing date at a Unix time stamp, or nullptr.
  const SpecialDay* FindInfo(int64_t time_stamp) const;

  // Reads the calendar text: one JSON object whose member "holiday" maps
  // "MM-DD" keys to day objects, each starting with its "holiday" field.
  // Every day object is picked out by pattern and the list is read from
  // them; a text with no day object gives an empty list, a broken one an
  // empty list and a log line.
  static SpecialDayList FromCalendarText(std::string_view text);
  // The lookup key of a date: "2024-02-04".
  static std::string DateKey(const DateTime& date);
};
