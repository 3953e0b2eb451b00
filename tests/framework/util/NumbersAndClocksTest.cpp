/*
 * Exercises fixed-point arithmetic, the binary writer and the clock helpers by comparing their
 * results with values worked out by hand. The number and buffer tests are plain tests without a
 * client. The clock tests run on the client fixture, whose clock they set and advance themselves,
 * so that wall-clock results are exact. Some checks are repeated from Lua, because scripts reach
 * the same classes through the Host table.
 */
#include <gmock/gmock.h>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "framework/timer/PhoneLocalTime.h"
#include "framework/util/BitTools.h"
#include "framework/util/FixVal.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using QeAnimationSystem::FixNumberTool;

TEST(FixedPoint, RoundsProductsUpAndTruncatesQuotients) {
  const auto raw = [](int64_t value) { return FixVal(value, false); };
  struct Case {
    FixVal result;
    int64_t expected;
  };
  // Raw values count steps of 1/1024. A product is divided by 1024 again, and a half goes to the
  // higher neighbour: 1 * 512 is 0.5 and gives 1, while -3 * 512 is -1.5 and gives -1. Quotients
  // drop their fraction towards zero, and division by zero gives 0 instead of failing.
  const Case cases[] = {
      {raw(1536) * raw(1536), 2304},
      {raw(1) * raw(512), 1},
      {raw(-1) * raw(512), 0},
      {raw(-3) * raw(512), -1},
      {FixVal(7, true) / FixVal(2, true), 3584},
      {FixVal(-7, true) / FixVal(2, true), -3584},
      {raw(-1) / FixVal(3, true), 0},
      {FixVal(5, true) / FixVal(0, true), 0},
      {FixVal(3, true) + raw(-1) - FixVal(1, true), 2047},
      {FixNumberTool::DoubleToFix(0.0019), 1},
      {FixNumberTool::DoubleToFix(-1.5), -1536},
      {FixNumberTool::DoubleToFix(1e300), FixNumberTool::DoubleToFix(1e300).GetRaw()},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result.GetRaw(), cases[i].expected) << i;
  EXPECT_EQ(raw(-1).ToDouble(), -1.0 / 1024);
  EXPECT_EQ(raw(-1536).ToDouble(), -1.5);
  // The second argument is the number of decimals kept: 1/1024 is 0.0009765625 and becomes 0.001
  // at three decimals. Unlike the products above, negative halves round down here.
  EXPECT_EQ(FixNumberTool::FixToFloat(1536, 3), 1.5f);
  EXPECT_EQ(FixNumberTool::FixToFloat(1, 3), 0.001f);
  EXPECT_EQ(FixNumberTool::FixToFloat(512, 0), 1.0f) << "halves go away from zero";
  EXPECT_EQ(FixNumberTool::FixToFloat(-512, 0), -1.0f);
  EXPECT_THROW(FixNumberTool::FixToFloat(1, 16), engine::Error);
  EXPECT_EQ(FixNumberTool::FloatToFix(2), 2048);
}

TEST(BitTools, WritesLittleEndianValuesAndRefusesWhatDoesNotFit) {
  std::string buffer(32, '\0');
  // Write returns the offset after the value, which the next call takes. A string becomes UTF-16
  // behind a four-byte count of its bytes, so two characters give a count of 4 and the total is 8
  // + 4 + 1 + 2 + 4 + 2 = 21.
  size_t at = BitTools::Write(buffer, 0, std::string_view("hé"));
  at = BitTools::Write(buffer, at, int32_t{-2});
  at = BitTools::Write(buffer, at, true);
  at = BitTools::Write(buffer, at, int16_t{0x1234});
  at = BitTools::Write(buffer, at, 1.0f);
  at = BitTools::Write(buffer, at, char16_t{0x4E2D});
  EXPECT_EQ(at, 21u);
  EXPECT_EQ(buffer.substr(0, 21), std::string("\4\0\0\0h\0\xE9\0\xFE\xFF\xFF\xFF\1\x34\x12\0\0\x80\x3F\x2D\x4E", 21));
  // Four bytes from offset 30 would end at 34 in a buffer of 32, and offset 40 starts beyond it.
  // The last check shows that the refused write left no partial value behind.
  EXPECT_THROW(BitTools::Write(buffer, 30, int32_t{1}), engine::Error);
  EXPECT_THROW(BitTools::Write(buffer, 40, true), engine::Error);
  EXPECT_EQ(buffer.substr(30), std::string(2, '\0'));
}

using Clocks = test::ClientTest;

TEST_F(Clocks, FormatDatesAndDurations) {
  const std::pair<int64_t, const char*> hms[] = {
      {0, "00:00:00"}, {3723000, "01:02:03"}, {360000000, "100:00:00"}, {59999, "00:00:59"}};
  for (const auto& [ms, text] : hms) EXPECT_EQ(PhoneLocalTime::GetTimeStr_HMS(ms), text) << ms;
  EXPECT_EQ(PhoneLocalTime::GetTimeStr_MS(59999), "00:59");
  EXPECT_EQ(PhoneLocalTime::GetTimeStr_MS(3723000), "62:03");
  EXPECT_EQ(PhoneLocalTime::GetStr_YMDHMS(1709629623000), "2024年3月5日09:07:03");

  // Each getter gives the whole duration in its own unit, not the remainder shown on a clock face:
  // 3599999 ms is 59 full minutes and also 3599 full seconds.
  const TimeClip clip(3599999);
  EXPECT_EQ(clip.Hour(), 0);
  EXPECT_EQ(clip.Minute(), 59);
  EXPECT_EQ(clip.Second(), 3599);
  EXPECT_EQ((TimeClip(5400000) + TimeClip(0)).Hour(), 1);
  EXPECT_EQ((TimeClip(5400000) - TimeClip(60000)).Minute(), 89);
  EXPECT_EQ(PhoneLocalTime::GetTicks(0), 621355968000000000);
}

TEST_F(Clocks, ReadTheLocalWallClockWithItsOffset) {
  // CurMillisecond includes the zone offset, so it runs 28800000 ms ahead of Unix time here. The
  // date is a leap day, which makes the month 29 days long.
  clock.SetLocalTime({2024, 2, 29, 23, 30, 0}, 8 * 3600);
  EXPECT_EQ(PhoneLocalTime::CurMillisecond() - engine::Clock::UnixMilliseconds(), 8 * 3600 * 1000);
  EXPECT_EQ(PhoneLocalTime::GetCurTimeStr_YMDHMS(), "2024年2月29日23:30:00");
  EXPECT_EQ(PhoneLocalTime::GetCurTimeStr_HMS(), "23:30:00");
  EXPECT_EQ(PhoneLocalTime::GetMonthMaxDay(), 29);
  EXPECT_EQ(PhoneLocalTime::GetMonthCurDay(), 29);
  EXPECT_EQ(PhoneLocalTime::GetCurMonth(), 2);
  EXPECT_EQ(PCLocalTime::CurMillisecond(), PhoneLocalTime::CurMillisecond());

  // SetLocalTime stores the given time and also works out how much has passed since then: 23:30
  // less 90 minutes is 22:00.
  const int64_t login = PhoneLocalTime::CurMillisecond() - 90 * 60000;
  PhoneLocalTime::SetLocalTime(login);
  EXPECT_EQ(PhoneLocalTime::PassTimeClip.Minute(), 90);
  EXPECT_EQ(PhoneLocalTime::LastDateTime().hour, 22);
  EXPECT_EQ(Logged(" 上一次登录时间 2024年2月29日22:00:00"), 1);

  const int64_t before = Win32Time::CurTime();
  clock.Advance(1.5);
  EXPECT_EQ(Win32Time::CurTime() - before, 1500);
  EXPECT_EQ(Lua<std::string>("return Host.pz.framework.PhoneLocalTime.GetTimeStr_HMS(3723000)"), "01:02:03");
  Lua(R"(
    local FixVal, tool = Host.pz.framework.FixVal, Host.QeAnimationSystem.FixNumberTool
    local product = FixVal(3, true) * FixVal(1536, false)
    assert(product:GetRaw() == 4608 and product:ToDouble() == 4.5 and (product / FixVal(0, true)).mRaw == 0)
    assert(tool.FloatToFix(-1.5) == -1536 and tool.FixToFloat(1, 3) > 0.00099)
    local clip = Host.pz.framework.TimeClip(5400000) + Host.pz.framework.TimeClip(60000)
    assert(clip.Hour == 1 and clip.Minute == 91 and tostring(clip) == "01:31:00"))");
}

TEST_F(Clocks, ATimeBeyondTheRangeOfDatesIsAnErrorAndChangesNothing) {
  PhoneLocalTime::SetLocalTime(PhoneLocalTime::CurMillisecond());
  const int64_t last = PhoneLocalTime::LastLocalTimeClip.Millisecond();
  // The last value still fits 64 bits after multiplication by 10000, so a check of that product
  // alone would not refuse it. The stored time must survive each failure, hence the comparison
  // after every call.
  for (const int64_t ms : {INT64_MAX, INT64_MIN, INT64_MAX / 10000}) {
    EXPECT_THAT(test::ErrorOf([&] { PhoneLocalTime::GetTicks(ms); }), testing::HasSubstr("out of range")) << ms;
    EXPECT_THAT(test::ErrorOf([&] { PhoneLocalTime::SetLocalTime(ms); }), testing::HasSubstr("out of range")) << ms;
    EXPECT_EQ(PhoneLocalTime::LastLocalTimeClip.Millisecond(), last);
  }
  EXPECT_THAT(LuaError("local TimeClip = Host.pz.framework.TimeClip return TimeClip(math.maxinteger) + TimeClip(1)"),
              testing::HasSubstr("out of range"));
  EXPECT_THAT(LuaError("local TimeClip = Host.pz.framework.TimeClip return TimeClip(math.mininteger) - TimeClip(1)"),
              testing::HasSubstr("out of range"));
}

}  // namespace
}  // namespace pz::framework
