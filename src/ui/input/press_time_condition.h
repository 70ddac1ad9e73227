#pragma once

#include "runtime/object.h"

namespace ZqFrame {

/// Whether a press has been held long enough, timed in real time so that a pause does not stop it.
class ZQ_CLASS PressTimeCondition : public Engine::Object {
public:
    /// Real seconds since start-up when the press began; -1 while none is timed.
    float _startTime = -1;
    float _needPressTime = 0;

    void Init(float needPressTime) { _needPressTime = needPressTime; }
    void StartPress();
    void ResetPress() { _startTime = -1; }
    bool CheckIsStartPress() const { return _startTime >= 0; }
    bool CheckIsConditionReady() const;
};

} // namespace ZqFrame
