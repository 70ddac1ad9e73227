#include "core/routines/custom_time_manager.h"

#include "core/services/services.h"
#include "math/mathf.h"
#include "scene/time.h"

#include <cmath>

namespace ZqFrame {
namespace {

using Engine::Time;

constexpr float PauseThreshold = 0.001f;
constexpr float RecoveryFade = 0.3f;
constexpr std::string_view FadeName = "FadeStepper";

} // namespace

float CustomTimeManager::ClampScale(float value) const {
    // A scale that is not a number counts as the lowest, as it does for the engine.
    return std::isnan(value) ? _minScale : std::clamp(value, _minScale, _maxScale);
}

void CustomTimeManager::SetScale(float value) {
    _scale = ClampScale(value);
    Time::SetTimeScale(_scale);
    _isPaused = _scale <= PauseThreshold;
    if (_isPaused) {
        _willPause = false;
        _scale = 0;
    }
}

void CustomTimeManager::OnFirstFrame() {
    ServiceBehaviour::OnFirstFrame();
    SetScale(Time::TimeScale());
    StartRoutine(UpdateDeltaTime(), "UpdateDeltaTime");
}

Engine::Steps CustomTimeManager::UpdateDeltaTime() {
    for (;;) {
        const float now = Time::RealtimeSinceStartup();
        _deltaTime = now - _lastTime;
        _lastTime = now;
        co_yield Engine::NextFrame;
    }
}

void CustomTimeManager::FadeTo(float scale, float time) {
    StopStepper();
    // A target beyond the clamp could never be reached, nor could one at a rate that is not a number.
    scale = ClampScale(scale);
    if (!(time > 0)) {
        _isFading = false;
        SetScale(scale);
        return;
    }
    _fadeToScaleDifference = scale - _scale;
    _scaleToFade = scale;
    _fadeToScaleIsGreater = _fadeToScaleDifference > 0;
    StartRoutine(FadeStepper(_fadeToScaleDifference / time), std::string(FadeName));
}

Engine::Steps CustomTimeManager::FadeStepper(float scalePerFrame) {
    _isFading = true;
    // The fade keeps its own value, since the pause threshold would hold a slow rise from 0 at 0.
    float current = _scale;
    for (bool isReached = false; !isReached;) {
        current = ClampScale(current + scalePerFrame * _deltaTime);
        SetScale(current);
        isReached = _fadeToScaleIsGreater ? current >= _scaleToFade
                                          : current <= _scaleToFade || _scale <= _scaleToFade;
        co_yield Engine::NextFrame;
    }
    SetScale(_scaleToFade);
    _isFading = false;
    _willPause = false;
}

void CustomTimeManager::Pause(float time) {
    if (Engine::Mathf::Approximately(time, 0)) {
        _willPause = false;
        StopStepper();
        SetScale(0);
        return;
    }
    _willPause = true;
    FadeTo(0, time);
}

void CustomTimeManager::Play(float time, float scale) {
    if (Engine::Mathf::Approximately(time, 0)) {
        StopStepper();
        SetScale(scale);
    } else {
        FadeTo(scale, time);
    }
    if (_recoverCoro) {
        StopRoutine(_recoverCoro);
    }
}

void CustomTimeManager::TogglePause(float time, float playScale) {
    StopStepper();
    if (_willPause) {
        _willPause = false;
        Play(time, playScale);
        return;
    }
    _willPause = !_isPaused;
    if (_isPaused) {
        Play(time, playScale);
    } else {
        Pause(time);
    }
}

void CustomTimeManager::AutoPlay(float time, float scale, float scaleDuration) {
    Play(time, scale);
    if (_recoverCoro) {
        StopRoutine(_recoverCoro);
    }
    _recoverCoro = StartRoutine(RecoverTime(time + scaleDuration));
}

Engine::Steps CustomTimeManager::RecoverTime(float delay) {
    co_yield Engine::NextFrame;
    for (;;) {
        delay -= Time::UnscaledDeltaTime();
        if (!(delay >= 0)) {
            FadeTo(1.0f, RecoveryFade);
            co_return;
        }
        co_yield Engine::NextFrame;
    }
}

void CustomTimeManager::StopStepper() {
    StopRoutine(FadeName);
    _isFading = false;
}

Engine::Steps CustomTimeManager::BindService() {
    Services::AddService<CustomTimeManager>(Engine::Ref<CustomTimeManager>(this));
    co_return;
}

} // namespace ZqFrame
