#pragma once

#include "runtime/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Dates of the game's reference zone (UTC+8 unless scripts set another), to and from Unix times. Its two
/// statics belong to the main thread.
class ZQ_CLASS TimeUtil {
public:
    /// 1970-01-01 00:00:00 plus the zone's offset: the reference zone's reading at Unix time 0.
    ZQ_PROPERTY static Engine::DateTime Date1970();
    ZQ_PROPERTY static int TimeZoneSeconds() { return _timeZoneSeconds; }
    ZQ_PROPERTY static void SetTimeZoneSeconds(int seconds);

    /// The reference zone's reading at a Unix time in seconds.
    static Engine::DateTime GetDataTimeByTimestamp(int timestamp);
    /// The UTC reading at a Unix time in seconds.
    static Engine::DateTime GetGMTDataTimeByTimestamp(int timestamp);
    /// The reverse of `GetDataTimeByTimestamp`, in whole seconds.
    static int GetTimestampByDataTime(Engine::DateTime dateTime);
    /// Whole milliseconds since 1970-01-01 08:00:00, whatever the zone is set to.
    static std::int64_t GetTimestamp(Engine::DateTime dateTime);
    /// Seconds of the device's local clock since Unix time 0 taken as a local reading of the reference zone:
    /// the Unix time less the zone's offset while the device's offset stays as it was in 1970. Only for
    /// comparing such values with each other.
    static std::int64_t GetLocationTimeStamp();
    /// Never negative.
    static Engine::TimeSpan GetDateTimeSpan(Engine::DateTime dateTime1, Engine::DateTime dateTime2);

    /// The first "yyyy:MM:dd HH:mm:ss" anywhere in the text, or the zero date when there is none. Throws
    /// `RangeError` for a reading that is no date, such as month 13.
    static Engine::DateTime GetDataTimeByString(std::string_view time);

    /// "今天 08:07", "昨天 08:07", "明天 08:07" or "2024.3.5 08:07", against the device's clock when
    /// `now_timestamp` is 0.
    static std::string ConvertTimestampToDateString(int timestamp, int now_timestamp);
    /// "2024年3月5日 08:07" and its shorter forms.
    static std::string GetDateString(Engine::DateTime date, bool include_time, bool include_year);
    /// "hh:mm:ss" with as many hour digits as needed: 3725 gives "01:02:05".
    static std::string ConvertSecsToTime(int iLeftSecs);

private:
    static inline int _timeZoneSeconds = 28800;
};
