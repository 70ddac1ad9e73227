#pragma once

#include "ui/adapt/screen_adapter_base.h"

namespace ZqFrame {

/// The adapter family's shared steps over a value of type `T`: the 4:3 (`MiniValue`), 16:9 (`NormalValue`)
/// and 2:1 (`LargeValue`) presets, and the live `Value`.
template <class T>
class TypedScreenAdapter : public ScreenAdapterBase {
public:
    void ApplyMiniValue(float t) override { SetValue(LerpValue(MiniValue(), NormalValue(), t)); }
    void ApplyLargeValue(float t) override { SetValue(LerpValue(NormalValue(), LargeValue(), t)); }
    void SetValueByDefault() override {
        const T value = Value();
        SetMiniValue(value);
        SetLargeValue(value);
        SetNormalValue(value);
    }

    virtual T NormalValue() const = 0;
    virtual void SetNormalValue(T value) = 0;
    virtual T MiniValue() const = 0;
    virtual void SetMiniValue(T value) = 0;
    virtual T LargeValue() const = 0;
    virtual void SetLargeValue(T value) = 0;
    virtual T Value() = 0;
    virtual void SetValue(T value) = 0;

protected:
    /// Unclamped: t outside [0, 1] extrapolates.
    virtual T LerpValue(T min, T max, float t) const { return min + (max - min) * t; }
};

} // namespace ZqFrame
