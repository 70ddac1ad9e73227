#pragma once

#include "reflect/markers.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// A length of time in ticks of 100 nanoseconds.
struct ZQ_CLASS ZQ_NAME("Runtime.TimeSpan") TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    std::int64_t Ticks = 0;

    /// Rounds to whole milliseconds. Throws for NaN and for a length that no date can take.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }

    ZQ_PROPERTY int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
    ZQ_PROPERTY int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    ZQ_PROPERTY int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    ZQ_PROPERTY int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    ZQ_PROPERTY double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    ZQ_PROPERTY double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    ZQ_PROPERTY double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }

    auto operator<=>(const TimeSpan&) const = default;
};

/// A date and time of the years 1 to 9999, in ticks since the start of the year 1. It does not know its zone.
/// Whatever would leave that range throws `RangeError`.
class ZQ_CLASS ZQ_NAME("Runtime.DateTime") DateTime {
public:
    DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    ZQ_PROPERTY static DateTime Now() { return UtcNow().ToLocalTime(); }
    ZQ_PROPERTY static DateTime UtcNow();
    ZQ_PROPERTY static DateTime UnixEpoch() { return {1970, 1, 1}; }

    ZQ_PROPERTY std::int64_t Ticks() const { return _ticks; }
    ZQ_PROPERTY DateTime Date() const { return DateTime(_ticks - TimeOfDay().Ticks); }
    ZQ_PROPERTY TimeSpan TimeOfDay() const { return {_ticks % TimeSpan::TicksPerDay}; }
    ZQ_PROPERTY int Year() const;
    ZQ_PROPERTY int Month() const;
    ZQ_PROPERTY int Day() const;
    /// 0 is Sunday.
    ZQ_PROPERTY int DayOfWeek() const { return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    ZQ_PROPERTY int Hour() const { return TimeOfDay().Hours(); }
    ZQ_PROPERTY int Minute() const { return TimeOfDay().Minutes(); }
    ZQ_PROPERTY int Second() const { return TimeOfDay().Seconds(); }
    ZQ_PROPERTY int Millisecond() const {
        return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000);
    }

    DateTime AddMilliseconds(double amount) const { return *this + TimeSpan::FromMilliseconds(amount); }
    DateTime AddSeconds(double amount) const { return *this + TimeSpan::FromSeconds(amount); }
    DateTime AddDays(double amount) const { return AddSeconds(amount * 24 * 60 * 60); }

    /// Takes this as UTC.
    DateTime ToLocalTime() const;
    /// Takes this as local time.
    DateTime ToUniversalTime() const;

    /// Runs of y, M, d, H, h, m, s and f stand for the parts; anything else, or text in single quotes, is
    /// kept.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(DateTime earlier) const { return {_ticks - earlier._ticks}; }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    TimeSpan ZoneOffset() const;

    ZQ_FIELD std::int64_t _ticks = 0;
};

} // namespace Engine
