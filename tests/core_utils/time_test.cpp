/*
 * Checks conversions between Unix times and dates, date texts and durations, and the client clock
 * against the system clock. Most tests depend on the reference zone offset held by TimeUtil, which
 * the fixture sets before and after each of them. Expected values are fixed numbers except where
 * the real clock is read; there a small tolerance or a pair of readings allows for time passing.
 */
#include "core/utils/time/time_helper.h"
#include "core/utils/time/time_util.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace Testing {
namespace {

using Engine::DateTime;

/// The reference zone is process-wide; each test starts from its initial offset.
class TimeUtilTest : public testing::Test {
protected:
    TimeUtilTest() { TimeUtil::SetTimeZoneSeconds(28800); }
    ~TimeUtilTest() override { TimeUtil::SetTimeZoneSeconds(28800); }

    // Reads the given date as a time in the current reference zone, so the offset must be set
    // before this is called.
    static int Timestamp(int year, int month, int day, int hour, int minute) {
        return TimeUtil::GetTimestampByDataTime(DateTime(year, month, day, hour, minute));
    }
};

TEST_F(TimeUtilTest, ConvertsUnixTimesInTheReferenceZone) {
    // The offset of 28800 seconds moves Unix time 0 from midnight to 08:00.
    EXPECT_EQ(TimeUtil::GetDataTimeByTimestamp(0), DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(TimeUtil::GetGMTDataTimeByTimestamp(86400), DateTime(1970, 1, 2));
    // 08:07 at this offset is 00:07 UTC: 19787 days of 86400 seconds make 1709596800, and seven
    // minutes add 420.
    EXPECT_EQ(TimeUtil::GetTimestampByDataTime(DateTime(2024, 3, 5, 8, 7, 0)), 1709597220);

    TimeUtil::SetTimeZoneSeconds(0);
    EXPECT_EQ(TimeUtil::Date1970(), DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtil::GetDataTimeByTimestamp(0), DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtil::GetTimestampByDataTime(DateTime(1970, 1, 1)), 0);
    // GetTimestamp still counts from 08:00 with the offset at 0, and in milliseconds: one second
    // past that start is 1000.
    EXPECT_EQ(TimeUtil::GetTimestamp(DateTime(1970, 1, 1, 8, 0, 1)), 1000);
}

TEST_F(TimeUtilTest, CountsMillisecondsFromTheYearOneWithoutOverflow) {
    // Year one begins 62135596800 seconds before 1970, and the start at 08:00 adds 28800 more,
    // giving 62135625600 seconds. In milliseconds this is far outside the range of a 32-bit int.
    EXPECT_EQ(TimeUtil::GetTimestamp(DateTime()), -62135625600000);
    EXPECT_EQ(TimeUtil::GetTimestamp(DateTime(9999, 12, 31, 23, 59, 59)), 253402271999000);
    EXPECT_EQ(TimeUtil::GetDateTimeSpan(DateTime(), DateTime(9999, 1, 1)).Ticks,
              (DateTime(9999, 1, 1) - DateTime()).Ticks);
}

TEST_F(TimeUtilTest, LocationTimestampIsTheUnixTimeLessTheReferenceOffsetWhateverTheDevicesZone) {
    // A device zone of UTC+9 whose offset never changed, so that it cancels out.
    setenv("TZ", "XYZ-9", 1);
    // POSIX zone texts count hours west, so -9 lies nine hours east. tzset makes the C library
    // take up the changed variable.
    tzset();
    const auto unixNow =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Two seconds are allowed for the clock moving on between the two readings.
    EXPECT_NEAR(static_cast<double>(TimeUtil::GetLocationTimeStamp()), static_cast<double>(unixNow - 28800),
                2);
}

TEST_F(TimeUtilTest, FindsADateInTextWithColonsOnly) {
    EXPECT_EQ(TimeUtil::GetDataTimeByString("at 2023:07:01 12:30:45."), DateTime(2023, 7, 1, 12, 30, 45));
    // Text without a match gives the default date, while text that matches but holds an impossible
    // month or hour throws.
    EXPECT_EQ(TimeUtil::GetDataTimeByString("2023-07-01 12:30:45"), DateTime());
    EXPECT_THROW(TimeUtil::GetDataTimeByString("2023:13:01 12:30:45"), Engine::RangeError);
    EXPECT_THROW(TimeUtil::GetDataTimeByString("2023:12:01 24:00:00"), Engine::RangeError);
}

// The day is chosen by calendar date, not by hours elapsed: 23:59 on 31 December is nine hours
// before now yet counts as yesterday, across the change of year. In the last check, 1 June 2023
// and 31 May 2024 are both day 152 of their years, so comparing day numbers alone would take them
// for one day.
TEST_F(TimeUtilTest, NamesNearbyDaysByWholeDate) {
    const int now = Timestamp(2024, 1, 1, 9, 0);
    const std::tuple<int, std::string_view> cases[] = {
        {Timestamp(2024, 1, 1, 8, 7), "今天 08:07"},     {Timestamp(2023, 12, 31, 23, 59), "昨天 23:59"},
        {Timestamp(2024, 1, 2, 0, 0), "明天 00:00"},     {Timestamp(2023, 1, 1, 8, 7), "2023.1.1 08:07"},
        {Timestamp(2024, 3, 5, 8, 7), "2024.3.5 08:07"},
    };
    for (const auto& [timestamp, expected] : cases) {
        EXPECT_EQ(TimeUtil::ConvertTimestampToDateString(timestamp, now), expected) << timestamp;
    }
    // A year before, on the same day number, is not today.
    EXPECT_EQ(
        TimeUtil::ConvertTimestampToDateString(Timestamp(2023, 6, 1, 10, 0), Timestamp(2024, 5, 31, 9, 0)),
        "2023.6.1 10:00");
}

TEST_F(TimeUtilTest, WritesDatesAndDurations) {
    const DateTime date(2024, 3, 5, 8, 7, 0);
    EXPECT_EQ(TimeUtil::GetDateString(date, true, true), "2024年3月5日 08:07");
    EXPECT_EQ(TimeUtil::GetDateString(date, true, false), "3月5日 08:07");
    EXPECT_EQ(TimeUtil::GetDateString(date, false, true), "2024年3月5日");
    EXPECT_EQ(TimeUtil::GetDateString(date, false, false), "3月5日");
    // Hours are not wrapped into days: 360000 seconds are 100 hours and take three digits.
    const std::tuple<int, std::string_view> durations[] = {
        {3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {360000, "100:00:00"}};
    for (const auto& [seconds, expected] : durations) {
        EXPECT_EQ(TimeUtil::ConvertSecsToTime(seconds), expected) << seconds;
    }
}

TEST(TimeHelper, ReadsUnixTimeFromTheUtcClock) {
    using namespace std::chrono;
    // Readings before and after enclose the tested one, so no tolerance is needed.
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t now = ZqFrame::TimeHelper::ClientNow();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_NEAR(static_cast<double>(ZqFrame::TimeHelper::ClientNowSeconds()), static_cast<double>(now / 1000),
                1);
}

} // namespace
} // namespace Testing
