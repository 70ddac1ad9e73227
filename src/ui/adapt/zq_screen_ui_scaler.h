#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

/// Tells scripts whether a landscape UI designed for 1334 by 750 must shrink on a squarer screen, and by
/// how much.
class ZQ_CLASS ZqScreenUIScaler : public Engine::ScriptBehaviour {
public:
    static constexpr int _referenceWidth = 1334;
    static constexpr int _referenceHeight = 750;

    /// The share of the design width that fits; 0 until first worked out.
    ZQ_PROPERTY static float widthRatio() { return _widthRatio; }
    ZQ_PROPERTY static void SetwidthRatio(float ratio) { _widthRatio = ratio; }
    /// Whether the screen, turned to landscape, is squarer than 1.6; it then sets `widthRatio`.
    ZQ_PROPERTY static bool NeedScale();
    /// 0 at 1334 by 750, 1 at 4:3, below 0 on wider screens.
    static float getRatioPercent();
    static float getAspectRatio();

    /// Below this aspect ratio the UI shrinks.
    static constexpr float ScaleBelow = 1.6f;

protected:
    void OnCreate() override;

private:
    static inline float _widthRatio = 0;
};

} // namespace ZqFrame
