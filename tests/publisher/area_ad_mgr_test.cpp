// Regional gating: the working-day calendar in Beijing time and the city
// request.

#include "engine/net/fake_web_backend.h"
#include "engine/net/web_system.h"
#include "publisher_fixture.h"

namespace {

using testing_publisher::PublisherTest;

// Tests the calendar and time functions of AreaAdMgr against a stopped clock, and its city lookup
// against a fake web backend. The base SetUp empties the shared special-day list, so the calendar
// is read in after it. Network tests start the backend, make the request and run a few frames so
// that the reply arrives before 是禁区 and the log are read. The web system is shut down before the
// base class tears down the world.
class AreaAdMgrTest : public PublisherTest {
protected:
  void SetUp() override {
    PublisherTest::SetUp();
    AreaAdMgr::specialDayList = SpecialDayList::FromCalendarText(AreaAdMgr::holidayMsg);
  }
  void TearDown() override {
    // Also runs after the tests that never started the web system.
    engine::WebSystem::Shutdown();
    PublisherTest::TearDown();
  }
  // Stops the clock at a Beijing wall time, on a machine in zone `offset`.
  static void AtBeijing(DateTime t, int64_t machine_offset = kBeijing) {
    // The instant comes from the Beijing time alone: 2024-02-04 10:00 gives 1707012000 seconds,
    // times 1000 for the clock. The machine offset changes what the machine calls local time, not
    // the instant.
    PublisherClock::SetForTesting(t.BeijingToUnix() * 1000, machine_offset);
  }
  static constexpr int64_t kBeijing = testing_publisher::kBeijing;
  engine::FakeWebBackend* StartWeb() {
    auto backend = std::make_unique<engine::FakeWebBackend>();
    // The plain pointer is taken before ownership moves to the web system. It is borrowed, so a
    // test must not use it after the web system has been shut down.
    engine::FakeWebBackend* raw = backend.get();
    engine::WebSystem::Start(std::move(backend));
    return raw;
  }
};

TEST_F(AreaAdMgrTest, TheCalendarHoldsTheYearsHolidaysAndMakeUpDays) {
  const auto& days = AreaAdMgr::specialDayList.specialDays;
  // 30 holidays and 8 make-up working days. A day in neither group has no entry, and FindInfo
  // returns null for it, as for 13 March.
  ASSERT_EQ(days.size(), 38u);
  EXPECT_EQ(std::count_if(days.begin(), days.end(), [](auto& d) { return d.holiday; }), 30);
  const SpecialDay* makeup = AreaAdMgr::specialDayList.FindInfo(DateTime{2024, 2, 4});
  ASSERT_NE(makeup, nullptr);
  EXPECT_EQ(makeup->name, "春节前补班");
  EXPECT_FALSE(makeup->holiday);
  EXPECT_EQ(AreaAdMgr::specialDayList.FindInfo(DateTime{2024, 2, 10})->name, "初一");
  EXPECT_EQ(AreaAdMgr::specialDayList.FindInfo(DateTime{2024, 3, 13}), nullptr);
  // A calendar without days and an empty text both give an empty list.
  EXPECT_TRUE(SpecialDayList::FromCalendarText("{\"holiday\":{}}").specialDays.empty());
  EXPECT_TRUE(SpecialDayList::FromCalendarText("").specialDays.empty());
}

// A calendar entry outranks the weekday, in both directions: a make-up Sunday works and a holiday
// Thursday does not. Working hours include 07:00 and exclude 20:00, on make-up days too.
TEST_F(AreaAdMgrTest, WorkingTimeFollowsTheCalendarInBeijingTimeOnAnyMachine) {
  struct Case {
    DateTime beijing;
    bool work;
    const char* why;
  };
  const Case cases[] = {
      {{2024, 2, 4, 10, 0}, true, "a Sunday make-up working day"},
      {{2024, 10, 3, 10, 0}, false, "a Thursday holiday"},
      {{2024, 3, 13, 19, 59}, true, "a weekday before eight"},
      {{2024, 3, 13, 20, 0}, false, "a weekday evening"},
      {{2024, 3, 13, 6, 59}, false, "a weekday before seven"},
      {{2024, 3, 13, 7, 0}, true, "a weekday from seven"},
      {{2024, 3, 16, 10, 0}, false, "a plain Saturday"},
      {{2024, 2, 4, 20, 30}, false, "a make-up day's evening"},
  };
  for (const Case& c : cases) {
    // The machine zone must not leak in. Sunday 4 February 10:00 in Beijing is still Saturday
    // 21:00 at five hours behind UTC, so local time would pick the wrong day and hour.
    for (int64_t machine : {kBeijing, int64_t{-5 * 3600}, int64_t{0}}) {
      SCOPED_TRACE(std::string(c.why) + ", machine zone " + std::to_string(machine));
      AtBeijing(c.beijing, machine);
      EXPECT_EQ(AreaAdMgr::IsWorkDay(), c.work);
      EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()), c.beijing);
    }
  }
}

TEST_F(AreaAdMgrTest, AnUnknownTimeCountsAsWorkingAndNotFree) {
  // A clock at 0 means the time is not known. Each of the three questions then has a fixed answer,
  // whatever weekday or hour 0 would fall on.
  PublisherClock::SetForTesting(0, kBeijing);
  ASSERT_EQ(AreaAdMgr::bjNow(), 0);
  EXPECT_TRUE(AreaAdMgr::IsWorkDay());
  EXPECT_FALSE(AreaAdMgr::InFreeTime());
  EXPECT_FALSE(AreaAdMgr::IsWeekend());
}

TEST_F(AreaAdMgrTest, TimeStampsAreUnixTimeOfBeijingWallTime) {
  const DateTime t{2024, 2, 4, 10, 0, 0};
  // 10:00 in Beijing is 02:00 UTC, and the number counts seconds from 1970 in UTC.
  EXPECT_EQ(AreaAdMgr::GetTimeStamp(t), 1707012000);
  EXPECT_EQ(AreaAdMgr::GetDateTime(int64_t{1707012000}), t);
  EXPECT_EQ(AreaAdMgr::GetDateTime("1707012000"), t);
  engine::LogCapture log;
  // A text with trailing letters is rejected whole instead of being read as 17. The result is that
  // of stamp 0, which is 08:00 in Beijing.
  EXPECT_EQ(AreaAdMgr::GetDateTime("17x"), (DateTime{1970, 1, 1, 8, 0, 0}));
  EXPECT_TRUE(log.Contains("Not a time stamp"));
}

TEST_F(AreaAdMgrTest, TheCityIsAskedOnceAndOnlyOfASetHost) {
  engine::FakeWebBackend* web = StartWeb();
  web->SetAnswer("https://ip.example/getIp",
                 engine::FakeWebAnswer::Reply(200, R"({"code":0,"data":{"city":"深圳市"}})"));
  AreaAdMgr* area = AreaAdMgr::Ins();
  area->ip_service_host = "ip.example";
  area->RequestAdress();
  // Made before any reply has arrived, so it is the first request, not its result, that blocks the
  // second.
  area->RequestAdress();
  Frames(3);
  EXPECT_EQ(web->requested().size(), 1u);
  EXPECT_TRUE(area->是禁区);

  auto* unset = Object("Unset")->AddComponent<AreaAdMgr>();
  unset->RequestAdress();
  auto* bad = Object("Bad")->AddComponent<AreaAdMgr>();
  // A host value with a path and a query is refused before anything is sent, so the request count
  // stays at 1.
  bad->ip_service_host = "ip.example/x?y=1";
  bad->RequestAdress();
  Frames(3);
  EXPECT_EQ(web->requested().size(), 1u) << "no host, or an unusable one: no request";
  EXPECT_FALSE(unset->是禁区);
}

// Whatever goes wrong, the flag stays false and one kind of message is logged. The 500 reply
// carries a restricted city on purpose: the status decides before the body counts.
TEST_F(AreaAdMgrTest, AFailedOrIncompleteReplyCountsAsOutside) {
  struct Case {
    engine::FakeWebAnswer answer;
    const char* why;
  };
  const Case cases[] = {
      {engine::FakeWebAnswer::Reply(200, R"({"code":0})"), "no data"},
      {engine::FakeWebAnswer::Reply(200, R"({"code":0,"data":null})"), "null data"},
      {engine::FakeWebAnswer::Reply(200, "not json"), "not JSON"},
      {engine::FakeWebAnswer::Reply(500, R"({"data":{"city":"深圳市"}})"), "server error"},
      {engine::FakeWebAnswer::Unreachable("refused"), "unreachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new backend per case starts with an empty request list, and a new component is needed
    // because one asks only once.
    engine::FakeWebBackend* web = StartWeb();
    web->SetDefaultAnswer(c.answer);
    engine::LogCapture log;
    auto* area = Object("Area")->AddComponent<AreaAdMgr>();
    // A scheme and a port that are already given are kept, and the closing slash is not doubled in
    // the address.
    area->ip_service_host = "https://ip.example:8443/";
    area->RequestAdress();
    Frames(3);
    ASSERT_EQ(web->requested().size(), 1u);
    EXPECT_EQ(web->requested()[0], "https://ip.example:8443/getIp");
    EXPECT_FALSE(area->是禁区);
    EXPECT_TRUE(log.Contains("Failed to get city address: "));
  }
}

TEST_F(AreaAdMgrTest, OtherCitiesAreOutside) {
  // Names are matched with their 市 ending; an empty name counts as outside.
  EXPECT_TRUE(AreaAdMgr::IsRestrictedCity("成都市"));
  EXPECT_TRUE(AreaAdMgr::IsRestrictedCity("南京市"));
  EXPECT_FALSE(AreaAdMgr::IsRestrictedCity("上海市"));
  EXPECT_FALSE(AreaAdMgr::IsRestrictedCity(""));
}

} // namespace
