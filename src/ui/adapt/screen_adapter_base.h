#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Makes one value of its object follow the screen's aspect ratio (width over height): the value is stored
/// for 4:3, for 16:9 and optionally for 2:1, and at the first frame the adapter writes the value between
/// the two presets that enclose the screen's ratio.
class ZQ_CLASS ScreenAdapterBase : public Engine::ScriptBehaviour {
public:
    static constexpr float ratio_4_3 = 1.3333334f;
    static constexpr float ratio_16_9 = 1.7777778f;
    static constexpr float ratio_2_1 = 2.0f;

    /// Use the 2:1 preset for screens wider than 16:9.
    bool adapter2_1 = false;
    /// Keep the value between the presets; when false it extrapolates beyond them.
    bool clamped = true;
    /// The presets were seeded from the live value, which happens once outside play.
    bool inited = false;

    /// Measures the screen and writes the value. A screen without height changes nothing.
    void ApplyPosition();

    virtual void ApplyLargeValue(float t) = 0;
    virtual void ApplyMiniValue(float t) = 0;
    virtual void SetValueByDefault() = 0;

protected:
    void OnFirstFrame() override;
};

} // namespace ZqFrame
