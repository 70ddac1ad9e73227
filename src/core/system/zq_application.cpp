#include "core/system/zq_application.h"

#include "runtime/date_time.h"
#include "scene/time.h"

#include <unistd.h>

#include <atomic>

namespace ZqFrame {
namespace {

std::atomic<int> mainThreadId = 0;
std::atomic<std::int64_t> startupTime = 0;

std::int64_t UtcMilliseconds() {
    return Engine::DateTime::UtcNow().Ticks() / Engine::TimeSpan::TicksPerMillisecond;
}

} // namespace

int ZqApplication::ID_MainThread() {
    return mainThreadId;
}

std::int64_t ZqApplication::StartupTime() {
    return startupTime;
}

bool ZqApplication::IsMainThread() {
    return CurrentThreadId() == mainThreadId;
}

float ZqApplication::realtimeSinceStartup() {
    const std::int64_t start = startupTime;
    return start == 0 ? 0 : static_cast<float>(UtcMilliseconds() - start) / 1000;
}

int ZqApplication::CurrentThreadId() {
    return static_cast<int>(gettid());
}

void ZqApplication::RecordStartup() {
    const float engineSeconds = Engine::Time::RealtimeSinceStartup();
    startupTime = UtcMilliseconds() - static_cast<std::int64_t>(engineSeconds * 1000.0f);
    mainThreadId = CurrentThreadId();
}

} // namespace ZqFrame
