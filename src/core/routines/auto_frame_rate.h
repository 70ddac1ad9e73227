#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Raises the target frame rate for a while after each touch or click, on the system object.
class ZQ_CLASS AutoFrameRate : public Engine::Behaviour {
public:
    /// Made on the system manager's object at the first call.
    static Engine::Ref<AutoFrameRate> GetInstance();

    void SetAutoFrameRate(int frameRateDefault, int frameRateHigh, float highDurationOfTouch);
    /// Stops following touches and applies the default rate.
    void StopAndSetDefault();
    void StartUpdate(bool resetToDefault);

    /// Whether clicks count as touches.
    bool InputMousePresent = false;

protected:
    void Tick() override;

private:
    int _frameRateHigh = 60;
    int _frameRateDefault = 30;
    float _highDurationOfTouch = 5.0f;
    float _lastTouchTime = 0;
    int _lastApplyRate = 0;
};

} // namespace ZqFrame
