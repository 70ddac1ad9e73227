#pragma once

#include "core/callbacks/zq_event_args.h"
#include "runtime/event.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace ZqFrame {

/// An interval timer on a scene object. It raises `EventRaise` after each interval, in scaled or in real
/// time, and destroys itself once it has stopped.
class ZQ_CLASS Timer : public Engine::Behaviour {
public:
    /// Adds a running timer to the target; another call adds another. None, with an error line, without a
    /// target.
    static Engine::Ref<Timer> StartTimer(const Engine::Ref<Engine::SceneObject>& target,
                                         const ZqEventHandler& handler, float fInterval, bool repeat,
                                         bool isRealTime);

    bool bTimerIsActive = false;
    float fTimeInterval = 0;
    /// The time to wait before the next firing.
    float fCountDownTime = 0;
    /// Scaled time since the last firing.
    float fDeltaTime = 0;
    bool bRepeat = false;
    bool isRealTime = false;
    /// Real time of the start or of the last firing.
    float fLastTime = 0;
    /// Gets the timer and a new, empty `ZqEventArgs`.
    Engine::Event<void(Engine::Ref<Engine::Object>, Engine::Ref<ZqEventArgs>)> EventRaise;

    void StartTimer() { bTimerIsActive = true; }
    /// It destroys itself at its next step.
    void StopTimer() { bTimerIsActive = false; }
    void ResetTimer();
    bool IsTimerRunning() const { return bTimerIsActive; }
    float GetCurrentTime() const { return fCountDownTime; }
    /// "00.00".
    std::string GetCurrentTimeString() const;
    void DispatchMessage(const Engine::Value& argument);

protected:
    void Tick() override;

private:
    void Fire();
};

} // namespace ZqFrame
