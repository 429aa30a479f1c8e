/*
 * Decides whether the player is in a restricted city and whether a moment counts as working time.
 * CreateInstance starts both halves: the city comes from a web request that finishes later in
 * CityRoutine, while the holiday calendar is parsed at once into the shared specialDayList. The
 * time questions are static, read the publisher's clock, convert to Beijing wall time and combine
 * hour, weekday and calendar. Until a city reply arrives, or if it fails, the player counts as
 * outside the restricted cities.
 */
#include "publisher/area_ad_mgr.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/net/web_request.h"
#include "publisher/address_response_body.h"
#include "publisher/my_helper.h"
#include "publisher/publisher_clock.h"

#include <array>
#include <charconv>

FK_COMPONENT(AreaAdMgr)

namespace {

// Matched exactly against the reply's city, so a name without the 市 suffix does not count.
constexpr std::array<std::string_view, 3> kRestrictedCities = {"深圳市", "成都市", "南京市"};
constexpr float kCityRequestTimeout = 10.0f;

} // namespace

// Each day object starts with its "holiday" field: the reader picks them out
// by that pattern.
const std::string AreaAdMgr::holidayMsg = R"json({
  "code": 0,
  "holiday": {
    "01-01": {"holiday":true,"name":"元旦","wage":3,"date":"2024-01-01","rest":0},
    "02-04": {"holiday":false,"name":"春节前补班","wage":1,"after":false,"target":"春节","date":"2024-02-04","rest":0},
    "02-10": {"holiday":true,"name":"初一","wage":3,"date":"2024-02-10","rest":0},
    "02-11": {"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":0},
    "02-12": {"holiday":true,"name":"初三","wage":3,"date":"2024-02-12","rest":0},
    "02-13": {"holiday":true,"name":"初四","wage":3,"date":"2024-02-13","rest":0},
    "02-14": {"holiday":true,"name":"初五","wage":2,"date":"2024-02-14","rest":0},
    "02-15": {"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":0},
    "02-16": {"holiday":true,"name":"初七","wage":2,"date":"2024-02-16","rest":0},
    "02-17": {"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":0},
    "02-18": {"holiday":false,"name":"春节后补班","wage":1,"after":true,"target":"春节","date":"2024-02-18","rest":0},
    "04-04": {"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":0},
    "04-05": {"holiday":true,"name":"清明节","wage":2,"date":"2024-04-05","rest":0},
    "04-06": {"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":0},
    "04-07": {"holiday":false,"name":"清明节后补班","wage":1,"after":true,"target":"清明节","date":"2024-04-07","rest":0},
    "04-28": {"holiday":false,"name":"劳动节前补班","wage":1,"after":false,"target":"劳动节","date":"2024-04-28","rest":0},
    "05-01": {"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-01","rest":0},
    "05-02": {"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-02","rest":0},
    "05-03": {"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-03","rest":0},
    "05-04": {"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-04","rest":0},
    "05-05": {"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-05","rest":0},
    "05-11": {"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":0},
    "06-08": {"holiday":true,"name":"端午节","wage":2,"date":"2024-06-08","rest":0},
    "06-09": {"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":0},
    "06-10": {"holiday":true,"name":"端午节","wage":3,"date":"2024-06-10","rest":0},
    "09-14": {"holiday":false,"name":"中秋节前补班","wage":1,"after":false,"target":"中秋节","date":"2024-09-14","rest":0},
    "09-15": {"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-15","rest":0},
    "09-16": {"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16","rest":0},
    "09-17": {"holiday":true,"name":"中秋节","wage":3,"date":"2024-09-17","rest":0},
    "09-29": {"holiday":false,"name":"国庆节前补班","wage":1,"after":false,"target":"国庆节","date":"2024-09-29","rest":0},
    "10-01": {"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-01","rest":0},
    "10-02": {"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":0},
    "10-03": {"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-03","rest":0},
    "10-04": {"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04","rest":0},
    "10-05": {"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-05","rest":0},
    "10-06": {"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":0},
    "10-07": {"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-07","rest":0},
    "10-12": {"holiday":false,"name":"国庆节后补班","wage":1,"after":true,"target":"国庆节","date":"2024-10-12","rest":0}
  }
})json";

AreaAdMgr* AreaAdMgr::Ins() {
  return MyHelper::Create<AreaAdMgr>();
}

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

// ---- the city ----

void AreaAdMgr::RequestAdress() {
  if (禁区判断) return;
  // Set before the outcome is known, so an empty host, an unusable setting or a failed request is
  // not tried again while the flag stays set.
  禁区判断 = true;
  是禁区 = false;
  if (ip_service_host.empty()) {
    engine::LogInfo("No IP-lookup service is set; the player counts as outside the restricted "
                    "cities");
    return;
  }
  std::string url = IpLookupUrl(ip_service_host);
  if (url.empty()) {
    engine::LogWarning("The IP-lookup service setting \"" + ip_service_host +
                       "\" is not a host name; no city request is made");
    return;
  }
  StartRoutine(CityRoutine(this, std::move(url)));
}

// The url is taken by value so that the coroutine keeps its own copy across the wait. self is used
// again after the wait, so the component must still exist when the routine resumes. Each failure
// returns early and leaves 是禁区 at the false that RequestAdress gave it.
engine::Routine AreaAdMgr::CityRoutine(AreaAdMgr* self, std::string url) {
  std::shared_ptr<engine::WebRequest> request = engine::WebGet(url, kCityRequestTimeout);
  co_await engine::WaitForRequest(request);
  if (!request->Succeeded()) {
    engine::LogWarning("Failed to get city address: " + request->error());
    co_return;
  }
  std::string error;
  std::optional<AddressResponseBody> reply = AddressResponseBody::Parse(request->body(), &error);
  if (!reply) {
    engine::LogWarning("Failed to get city address: " + error);
    co_return;
  }
  engine::LogInfo(reply->data.city);
  self->是禁区 = IsRestrictedCity(reply->data.city);
}

bool AreaAdMgr::IsRestrictedCity(std::string_view city) {
  for (std::string_view restricted : kRestrictedCities)
    if (city == restricted) return true;
  return false;
}

// Splits off a leading scheme, with https as the default, then drops trailing slashes and checks
// what remains. For example, host:8080/ becomes host:8080 and gets the https scheme in front and
// /getIp behind.
std::string AreaAdMgr::IpLookupUrl(std::string_view host) {
  std::string_view scheme = "https://";
  for (std::string_view s : {std::string_view("https://"), std::string_view("http://")}) {
    if (host.substr(0, s.size()) == s) {
      scheme = s;
      host.remove_prefix(s.size());
      break;
    }
  }
  while (!host.empty() && host.back() == '/') host.remove_suffix(1);
  if (host.empty()) return "";
  // A host, a port and a path prefix only: nothing that could turn the
  // address into another request.
  for (char c : host) {
    // Characters such as @, ?, # and % are refused, which keeps out user names, queries, fragments
    // and escapes. Non-ASCII host names are refused too.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '/' || c == '_';
    if (!ok) return "";
  }
  if (host.front() == '/' || host.front() == ':' || host.front() == '.') return "";
  return std::string(scheme) + std::string(host) + "/getIp";
}

// ---- the calendar ----

void AreaAdMgr::RequestSpecialDay() {
  if (gotSpecialDayInfo) return;
  // Filled before the log line below, because IsWorkDay looks today up in this list.
  specialDayList = SpecialDayList::FromCalendarText(holidayMsg);
  gotSpecialDayInfo = true;
  engine::LogInfo(std::string("工作日获取成功,今天是工作日:") + (IsWorkDay() ? "True" : "False"));
}

// ---- time ----

int64_t AreaAdMgr::bjNow() {
  // A plain Unix stamp with no Beijing offset in it; GetDateTime adds the eight hours, so adding
  // them here would count them twice.
  return PublisherClock::UnixSeconds();
}

int64_t AreaAdMgr::GetTimeStamp(const DateTime& beijing) {
  return beijing.BeijingToUnix();
}

DateTime AreaAdMgr::GetDateTime(int64_t time_stamp) {
  return DateTime::BeijingFromUnix(time_stamp);
}

DateTime AreaAdMgr::GetDateTime(std::string_view time_stamp) {
  int64_t seconds = 0;
  auto [end, error] =
      std::from_chars(time_stamp.data(), time_stamp.data() + time_stamp.size(), seconds);
  // The whole text must be a number: "12a" stops at the letter and is refused, as are an empty
  // text and a value too large for 64 bits.
  if (error != std::errc() || end != time_stamp.data() + time_stamp.size()) {
    engine::LogWarning("Not a time stamp: \"" + std::string(time_stamp) + "\"");
    // Needed because a partly read text such as "12a" has already put 12 here.
    seconds = 0;
  }
  return GetDateTime(seconds);
}

// ---- questions ----

bool AreaAdMgr::IsFreeTime(const DateTime& time) {
  // The hour alone decides: 06:59 and 20:00 are free, 07:00 and 19:59 are not.
  return time.hour < 7 || time.hour >= 20;
}

bool AreaAdMgr::InFreeTime() {
  const int64_t now = bjNow();
  if (now == 0) return false;
  const DateTime d = GetDateTime(now);
  // The holiday calendar is not asked here, so a public holiday on a weekday at 10:00 is not free
  // time by this answer.
  return IsFreeTime(d) || IsWeekendIn(d);
}

bool AreaAdMgr::IsWeekend() {
  const int64_t now = bjNow();
  // Goes by the weekday alone: Sunday 2024-02-04 is a weekend day although the calendar makes it a
  // working day.
  return now != 0 && IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() {
  const int64_t now = bjNow();
  // An unknown time counts as working time, in agreement with InFreeTime answering false.
  if (now == 0) return true;
  const DateTime d = GetDateTime(now);
  // A calendar entry overrides the weekday. At 10:00, Sunday 2024-02-04 has holiday false and
  // gives true, while Tuesday 2024-10-01 has holiday true and gives false. Days without an entry
  // fall through to the hour and weekend rule.
  if (const SpecialDay* day = specialDayList.FindInfo(d)) return !IsFreeTime(d) && !day->holiday;
  return !InFreeTime();
}
