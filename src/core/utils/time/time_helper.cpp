#include "core/utils/time/time_helper.h"

#include "runtime/date_time.h"

namespace ZqFrame {
namespace {

// Counted in ticks from the year 1, which a clock of nanoseconds could not hold.
const std::int64_t UnixEpochTicks = Engine::DateTime::UnixEpoch().Ticks();

std::int64_t TicksSinceEpoch() {
    return Engine::DateTime::UtcNow().Ticks() - UnixEpochTicks;
}

} // namespace

std::int64_t TimeHelper::ClientNow() {
    return TicksSinceEpoch() / Engine::TimeSpan::TicksPerMillisecond;
}

std::int64_t TimeHelper::ClientNowSeconds() {
    return TicksSinceEpoch() / Engine::TimeSpan::TicksPerSecond;
}

} // namespace ZqFrame
