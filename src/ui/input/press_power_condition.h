#pragma once

#include "runtime/object.h"

namespace ZqFrame {

/// Whether the first touch presses hard enough. Without touches the pressure counts as 0.001.
class ZQ_CLASS PressPowerCondition : public Engine::Object {
public:
    /// The pressure taken when no touch reports one.
    static constexpr float NoTouchPressure = 0.001f;

    float _needPressPower = 0;

    void Init(float needPressPower) { _needPressPower = needPressPower; }
    bool CheckIsConditionReady() const;
};

} // namespace ZqFrame
