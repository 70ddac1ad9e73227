#pragma once

#include "core/services/service_behaviour.h"

namespace ZqFrame {

/// The time-scale service: the scale, clamped to 0..3, pauses, timed fades of the scale and a return to 1
/// after a while. Fades run in real time, measured by the service itself.
class ZQ_CLASS CustomTimeManager : public ServiceBehaviour, public IService {
public:
    ZQ_PROPERTY float Scale() const { return _scale; }
    /// At or below 0.001 the game counts as paused and `Scale` reads 0, while the engine runs at the value.
    ZQ_PROPERTY void SetScale(float value);
    ZQ_PROPERTY bool IsPaused() const { return _isPaused; }
    ZQ_PROPERTY bool IsFading() const { return _isFading; }
    /// A fade towards a pause is running.
    ZQ_PROPERTY bool WillPause() const { return _willPause; }
    /// The real time between the two latest frames.
    ZQ_PROPERTY float DeltaTime() const { return _deltaTime; }

    void TogglePause(float time, float playScale);
    void Pause(float time);
    /// Cancels a pending return to 1.
    void Play(float time, float scale);
    /// Fades to the scale, clamped to 0..3, over `time` real seconds; at once for a time of 0 or less, or one
    /// that is not a number.
    void FadeTo(float scale, float time);
    /// Plays at the scale, then fades back to 1 once `time` + `scaleDuration` seconds have passed.
    void AutoPlay(float time, float scale, float scaleDuration);
    void StopStepper();

    Engine::Steps FadeStepper(float scalePerFrame);
    Engine::Steps UpdateDeltaTime();
    Engine::Steps RecoverTime(float delay);

    Engine::Steps BindService() override;

protected:
    void OnFirstFrame() override;

private:
    float ClampScale(float value) const;

    bool _isPaused = false;
    bool _isFading = false;
    bool _willPause = false;
    float _scale = 1.0f;
    float _fadeToScaleDifference = 0;
    float _scaleToFade = 0;
    float _deltaTime = 0;
    float _lastTime = 0;
    float _maxScale = 3.0f;
    float _minScale = 0.0f;
    bool _fadeToScaleIsGreater = false;
    Engine::RoutineHandle _recoverCoro;
};

} // namespace ZqFrame
