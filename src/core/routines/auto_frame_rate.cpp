/*
 * Raises the target frame rate for a while after a touch or mouse press and lowers it again
 * afterwards. `SetAutoFrameRate` supplies the two rates and the duration, and `Tick` compares the
 * time since the last touch with that duration.
 */
#include "core/routines/auto_frame_rate.h"

#include "core/log/diagnostic.h"
#include "core/system/system_manager.h"
#include "host/application.h"
#include "input/input.h"
#include "scene/time.h"

namespace ZqFrame {
namespace {

constexpr int MouseButtons = 3;

Engine::Weak<AutoFrameRate>& Instance() {
    static Engine::Weak<AutoFrameRate> instance;
    return instance;
}

} // namespace

Engine::Ref<AutoFrameRate> AutoFrameRate::GetInstance() {
    // The reference is weak, so once the component has been destroyed the next call adds a new
    // one.
    if (!Instance()) {
        Instance() = SystemManager::getInstance()->sceneObject().AddComponent<AutoFrameRate>();
    }
    return Instance().Lock();
}

void AutoFrameRate::SetAutoFrameRate(int frameRateDefault, int frameRateHigh, float highDurationOfTouch) {
    _frameRateDefault = frameRateDefault;
    _frameRateHigh = frameRateHigh;
    _highDurationOfTouch = highDurationOfTouch;
    // Read only here: `Tick` ignores the mouse buttons unless a mouse was present at this call.
    InputMousePresent = Engine::Input::MousePresent();
    Diagnostic::Log("[AutoFrameRate] SetAutoFrameRate frameRateDefault:" + std::to_string(frameRateDefault) +
                        " frameRateHigh:" + std::to_string(frameRateHigh) +
                        " highDurationOfTouch:" + Engine::Value(highDurationOfTouch).ToString() +
                        " InputMousePresent:" + (InputMousePresent ? "True" : "False"),
                    true);
}

void AutoFrameRate::Tick() {
    using Engine::Input;
    const float now = Engine::Time::RealtimeSinceStartup();
    bool isTouched = Input::TouchCount() > 0;
    for (int button = 0; InputMousePresent && button < MouseButtons; ++button) {
        isTouched = isTouched || Input::GetMouseButtonDown(button);
    }
    if (isTouched) {
        _lastTouchTime = now;
    }
    // With a duration of 3 and a touch at 10, the high rate holds at 12.5 and the default returns
    // at 13, as the comparison is strict.
    const int wanted = now - _lastTouchTime < _highDurationOfTouch ? _frameRateHigh : _frameRateDefault;
    if (wanted != _lastApplyRate) {
        _lastApplyRate = wanted;
        Engine::Application::SetTargetFrameRate(wanted);
    }
}

void AutoFrameRate::StopAndSetDefault() {
    SetEnabled(false);
    Engine::Application::SetTargetFrameRate(_frameRateDefault);
    // Recorded so that a later `Tick` compares against the rate really set here.
    _lastApplyRate = _frameRateDefault;
}

void AutoFrameRate::StartUpdate(bool resetToDefault) {
    SetEnabled(true);
    if (resetToDefault) {
        Engine::Application::SetTargetFrameRate(_frameRateDefault);
    }
}

} // namespace ZqFrame
