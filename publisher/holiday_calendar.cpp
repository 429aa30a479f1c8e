/*
 * Cuts the day objects out of the calendar text by pattern, joins them into a fresh JSON array and
 * parses that into a list searched by date string. A field that is absent or of another type keeps
 * its SpecialDay default, so one odd field does not cost the entry. Both look-ups end in DateKey,
 * so a stored date is found only in that zero-padded form.
 */
#include "publisher/holiday_calendar.h"

#include "engine/core/log.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

const SpecialDay* SpecialDayList::FindInfo(const DateTime& date) const {
  const std::string key = DateKey(date);
  // With duplicate dates the first entry wins. The pointer refers into specialDays, so it must not
  // outlive the list or a change to it.
  for (const SpecialDay& day : specialDays)
    if (day.date == key) return &day;
  return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(int64_t time_stamp) const {
  return FindInfo(DateTime::BeijingFromUnix(time_stamp));
}

std::string SpecialDayList::DateKey(const DateTime& date) {
  char key[32];
  std::snprintf(key, sizeof key, "%04d-%02d-%02d", date.year, date.month, date.day);
  return key;
}

namespace {

template <typename T> void ReadField(const nlohmann::json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end()) return;
  // The type tests keep get from throwing or converting: "wage":"3" is a string, so wage stays 1.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (it->is_number_integer()) out = it->get<int>();
  } else {
    if (it->is_string()) out = it->get<std::string>();
  }
}

} // namespace

SpecialDayList SpecialDayList::FromCalendarText(std::string_view text) {
  // A match needs "holiday" right after the brace, without a space, and stops at the first closing
  // brace, so a day object may hold no nested object.
  static const std::regex kDayObject("\\{\"holiday\"[^}]*\\},?");
  std::string list = "{\"specialDays\":[";
  const std::string source(text);
  for (auto it = std::sregex_iterator(source.begin(), source.end(), kDayObject);
       it != std::sregex_iterator(); ++it)
    list += it->str();
  // The last day object carries no comma; a stray one would break the list.
  if (list.back() == ',') list.pop_back();
  list += "]}";

  SpecialDayList out;
  // With exceptions turned off, a syntax error gives a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(list, nullptr, false);
  if (j.is_discarded()) {
    engine::LogWarning(
        "The holiday calendar could not be read; every day follows the weekday rule");
    return out;
  }
  for (const nlohmann::json& entry : j["specialDays"]) {
    SpecialDay day;
    ReadField(entry, "holiday", day.holiday);
    ReadField(entry, "name", day.name);
    ReadField(entry, "wage", day.wage);
    ReadField(entry, "after", day.after);
    ReadField(entry, "date", day.date);
    ReadField(entry, "rest", day.rest);
    out.specialDays.push_back(std::move(day));
  }
  return out;
}
