/*
 * Implements the calendar on a single tick count from the start of the year 1. Parts are derived
 * from that count on demand, and results are built through the checking constructors, which keeps
 * every computed date in range. Zone conversion asks the C library for the offset at a given
 * moment, and formatting walks the pattern one run of equal letters at a time.
 */
#include "runtime/date_time.h"

#include "runtime/numbers.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FirstDay = chrono::year(1) / 1 / 1;
constexpr chrono::sys_days PastLastDay = chrono::year(10'000) / 1 / 1;
// Exclusive upper bound: 3,652,059 days' worth of ticks, the first moment of the year 10000.
constexpr std::int64_t PastLastTick = (PastLastDay - FirstDay).count() * TimeSpan::TicksPerDay;

chrono::year_month_day CalendarDate(std::int64_t ticks) {
    return FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

bool IsWithin(int number, int first, int last) {
    return number >= first && number <= last;
}

std::optional<int> PartFor(const DateTime& time, char letter, std::size_t run) {
    switch (letter) {
    case 'y':
        return run > 2 ? time.Year() : time.Year() % 100;
    case 'M':
        return time.Month();
    case 'd':
        return time.Day();
    case 'H':
        return time.Hour();
    case 'h':
        // Maps 0 to 12, 12 to 12 and 13 to 1, as a 12-hour clock has no hour 0.
        return (time.Hour() + 11) % 12 + 1;
    case 'm':
        return time.Minute();
    case 's':
        return time.Second();
    default:
        return std::nullopt;
    }
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // The negated comparison also catches NaN, which compares false. It must come before the
    // rounding and multiplication, which could overflow on a huge value.
    if (!(std::abs(milliseconds) < static_cast<double>(PastLastTick / TicksPerMillisecond))) {
        throw RangeError("The length of time is out of range.");
    }
    return {std::llround(milliseconds) * TicksPerMillisecond};
}

DateTime::DateTime(std::int64_t ticks) : _ticks(ticks) {
    if (ticks < 0 || ticks >= PastLastTick) {
        throw RangeError("The date is out of range.");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The raw numbers are checked because chrono keeps parts in narrow types, where a month of 257
    // could pass as 1. `ok()` then rejects days such as 30 February.
    const bool isDate =
        IsWithin(year, 1, 9999) && IsWithin(month, 1, 12) && IsWithin(day, 1, 31) && date.ok();
    if (!isDate || !IsWithin(hour, 0, 23) || !IsWithin(minute, 0, 59) || !IsWithin(second, 0, 59)) {
        throw RangeError("There is no such date and time.");
    }
    _ticks = (chrono::sys_days(date) - FirstDay).count() * TimeSpan::TicksPerDay +
             hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() {
    using TickCount = chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    // The system clock counts from the Unix epoch, so its time, floored to 100 ns ticks, is added
    // to that date.
    return UnixEpoch() +
           TimeSpan{chrono::floor<TickCount>(chrono::system_clock::now().time_since_epoch()).count()};
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(_ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).day()));
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The constructor checks the sum, so a result outside the years 1 to 9999 throws.
    return DateTime(WrapAdd(_ticks, span.Ticks));
}

// Reads this date as UTC and gives the local offset then, daylight saving included; it is positive
// east of Greenwich.
TimeSpan DateTime::ZoneOffset() const {
    const std::time_t seconds = (*this - UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_gmtoff * TimeSpan::TicksPerSecond};
}

DateTime DateTime::ToLocalTime() const {
    return *this + ZoneOffset();
}

DateTime DateTime::ToUniversalTime() const {
    // The offset belongs to the UTC moment, which the offset at this wall-clock reading only approximates.
    const DateTime estimate(_ticks - ZoneOffset().Ticks);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. For the reading 01:30 the first lookup
    // gives +2 and the estimate 23:30 the day before; there the offset is +1, so the result is
    // 00:30.
    return DateTime(_ticks - estimate.ZoneOffset().Ticks);
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern[0];
        // A run that reaches the end gives npos, which is capped to the pattern's length.
        std::size_t run = std::min(pattern.find_first_not_of(letter), pattern.size());
        if (letter == '\'') {
            // Without a closing quote the count becomes huge and substr takes all the rest. The
            // run covers both quotes, capped for that case.
            const std::string_view quoted = pattern.substr(1, pattern.find('\'', 1) - 1);
            text += quoted;
            run = std::min(quoted.size() + 2, pattern.size());
        } else if (letter == 'f') {
            // Cuts the seven digits and does not round: 1,234,567 ticks under "fff" give "123".
            text += fmt::format("{:07}", _ticks % TimeSpan::TicksPerSecond).substr(0, run);
        } else if (const auto part = PartFor(*this, letter, run)) {
            // The run is the minimum width, padded with zeros: March is "3" for "M" and "03" for
            // "MM".
            text += fmt::format("{:0{}}", *part, run);
        } else {
            text += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return text;
}

} // namespace Engine
