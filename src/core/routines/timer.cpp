#include "core/routines/timer.h"

#include "core/log/log.h"
#include "runtime/format.h"
#include "scene/time.h"

namespace ZqFrame {

using Engine::Time;

Engine::Ref<Timer> Timer::StartTimer(const Engine::Ref<Engine::SceneObject>& target,
                                     const ZqEventHandler& handler, float fInterval, bool repeat,
                                     bool isRealTime) {
    if (!target) {
        Log::Error("timer target cannot be null!!!!!!!!!!!!!!!!!");
        return nullptr;
    }
    const Engine::Ref<Timer> timer = target->AddComponent<Timer>();
    timer->fTimeInterval = fInterval;
    timer->fCountDownTime = fInterval;
    timer->bRepeat = repeat;
    timer->isRealTime = isRealTime;
    timer->fLastTime = Time::RealtimeSinceStartup();
    timer->EventRaise += handler;
    timer->StartTimer();
    return timer;
}

void Timer::ResetTimer() {
    fCountDownTime = fTimeInterval;
    fDeltaTime = 0;
}

std::string Timer::GetCurrentTimeString() const {
    return Engine::FormatValue(fCountDownTime, "00.00");
}

void Timer::DispatchMessage(const Engine::Value&) {
    if (EventRaise) {
        EventRaise(this, Engine::New<ZqEventArgs>());
    }
}

void Timer::Tick() {
    if (!bTimerIsActive) {
        Destroy(this);
        return;
    }
    if (isRealTime) {
        const float now = Time::RealtimeSinceStartup();
        if (now - fLastTime > fCountDownTime) {
            fLastTime = now;
            Fire();
        }
    } else {
        fDeltaTime += Time::DeltaTime();
        if (fDeltaTime >= fCountDownTime) {
            Fire();
        }
    }
    if (!bTimerIsActive) {
        Destroy(this);
    }
}

void Timer::Fire() {
    // The timer is settled before the handlers run, so that one that fails leaves a one-shot timer spent
    // and a repeating one counting afresh, and one that stops or restarts the timer has the last word.
    if (bRepeat) {
        fCountDownTime = fTimeInterval;
    } else {
        bTimerIsActive = false;
    }
    fDeltaTime = 0;
    DispatchMessage({});
}

} // namespace ZqFrame
