#include "core/utils/time/time_util.h"

#include "core/utils/text/pattern.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <optional>

namespace {

using Engine::DateTime;
using Engine::TimeSpan;

std::optional<DateTime>& CachedDate1970() {
    static std::optional<DateTime> date;
    return date;
}

std::string TwoDigits(std::int64_t number) {
    return (number <= 9 ? "0" : "") + std::to_string(number);
}

} // namespace

DateTime TimeUtil::Date1970() {
    std::optional<DateTime>& date = CachedDate1970();
    if (!date) {
        date = DateTime::UnixEpoch().AddSeconds(_timeZoneSeconds);
    }
    return *date;
}

void TimeUtil::SetTimeZoneSeconds(int seconds) {
    _timeZoneSeconds = seconds;
    CachedDate1970() = DateTime::UnixEpoch().AddSeconds(seconds);
}

DateTime TimeUtil::GetDataTimeByTimestamp(int timestamp) {
    return Date1970().AddSeconds(timestamp);
}

DateTime TimeUtil::GetGMTDataTimeByTimestamp(int timestamp) {
    return DateTime::UnixEpoch().AddSeconds(timestamp);
}

int TimeUtil::GetTimestampByDataTime(DateTime dateTime) {
    return static_cast<int>((dateTime - Date1970()).Ticks / TimeSpan::TicksPerSecond);
}

std::int64_t TimeUtil::GetTimestamp(DateTime dateTime) {
    static const DateTime Start(1970, 1, 1, 8, 0, 0);
    return (dateTime - Start).Ticks / TimeSpan::TicksPerMillisecond;
}

std::int64_t TimeUtil::GetLocationTimeStamp() {
    const DateTime start = Date1970().ToLocalTime();
    return (DateTime::Now() - start).Ticks / TimeSpan::TicksPerSecond;
}

TimeSpan TimeUtil::GetDateTimeSpan(DateTime dateTime1, DateTime dateTime2) {
    const TimeSpan span = dateTime1 - dateTime2;
    return span.Ticks < 0 ? TimeSpan{-span.Ticks} : span;
}

DateTime TimeUtil::GetDataTimeByString(std::string_view time) {
    static const ZqFrame::Pattern Reading(R"((\d{4}):(\d{2}):(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
    const std::optional<std::vector<std::string>> groups = Reading.Search(time);
    if (!groups) {
        return {};
    }
    const auto part = [&](int group) { return *Engine::ParseNumber<int>((*groups)[group]); };
    return DateTime(part(1), part(2), part(3), part(4), part(5), part(6));
}

std::string TimeUtil::ConvertTimestampToDateString(int timestamp, int now_timestamp) {
    const DateTime time = GetDataTimeByTimestamp(timestamp);
    const DateTime now = now_timestamp != 0 ? GetDataTimeByTimestamp(now_timestamp) : DateTime::Now();
    const std::string clock = Engine::Format("{0:00}:{1:00}", time.Hour(), time.Minute());
    // Whole dates are compared, so the same day of another year is not "today".
    const DateTime day = time.Date();
    if (day == now.Date()) {
        return "今天 " + clock;
    }
    if (day == now.AddDays(-1).Date()) {
        return "昨天 " + clock;
    }
    if (day == now.AddDays(1).Date()) {
        return "明天 " + clock;
    }
    return Engine::Format("{0}.{1}.{2} ", time.Year(), time.Month(), time.Day()) + clock;
}

std::string TimeUtil::GetDateString(DateTime date, bool include_time, bool include_year) {
    if (include_time && include_year) {
        return Engine::Format("{0}年{1}月{2}日 {3:D2}:{4:D2}", date.Year(), date.Month(), date.Day(),
                              date.Hour(), date.Minute());
    }
    if (include_time) {
        return Engine::Format("{0}月{1}日 {2:D2}:{3:D2}", date.Month(), date.Day(), date.Hour(),
                              date.Minute());
    }
    if (include_year) {
        return Engine::Format("{0}年{1}月{2}日", date.Year(), date.Month(), date.Day());
    }
    return Engine::Format("{0}月{1}日", date.Month(), date.Day());
}

std::string TimeUtil::ConvertSecsToTime(int iLeftSecs) {
    const TimeSpan span{iLeftSecs * TimeSpan::TicksPerSecond};
    const std::int64_t hours = span.Ticks / TimeSpan::TicksPerHour;
    return TwoDigits(hours) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}
