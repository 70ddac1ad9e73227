/*
 * Compares the screen's aspect with the design's and keeps the outcome in one static ratio that
 * all instances share. `OnCreate` and `NeedScale` both write it, but only below `ScaleBelow`; on
 * wider screens the last value stays, so the result of `NeedScale` tells whether the ratio
 * applies.
 */
#include "ui/adapt/zq_screen_ui_scaler.h"

#include "core/log/diagnostic.h"
#include "host/screen.h"
#include "ui/adapt/screen_aspect.h"

#include <utility>

namespace ZqFrame {

namespace {

constexpr float DesignRatio = 1.7786666f;
/// The design ratio less 4:3.
constexpr float RatioSpan = 0.44533324f;

// At 4:3 this is 1.3333 * 750 / 1334, about 0.75.
float DesignShare(float aspect) {
    return aspect * static_cast<float>(ZqScreenUIScaler::_referenceHeight) /
           static_cast<float>(ZqScreenUIScaler::_referenceWidth);
}

void ReportPortrait(int width, int height) {
    Diagnostic::Level_Error("ScreenUIScaler, width :{0},height:{1} error,do not scale", {width, height});
}

} // namespace

float ZqScreenUIScaler::getAspectRatio() {
    return ScreenAspect();
}

float ZqScreenUIScaler::getRatioPercent() {
    // An aspect of 1.5 gives 0.2787 / 0.4453, about 0.63; nothing clamps the result.
    return (DesignRatio - getAspectRatio()) / RatioSpan;
}

void ZqScreenUIScaler::OnCreate() {
    ScriptBehaviour::OnCreate();
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    if (width < height) {
        ReportPortrait(width, height);
    }
    const float aspect = getAspectRatio();
    if (aspect < ScaleBelow) {
        _widthRatio = DesignShare(aspect);
    }
}

bool ZqScreenUIScaler::NeedScale() {
    int longSide = Engine::Screen::Width();
    int shortSide = Engine::Screen::Height();
    if (longSide < shortSide) {
        ReportPortrait(longSide, shortSide);
        // Swapped after the report, so that the log shows the size as the screen gave it.
        std::swap(longSide, shortSide);
    }
    if (shortSide <= 0) {
        return false;
    }
    const float aspect = static_cast<float>(longSide) / static_cast<float>(shortSide);
    if (aspect >= ScaleBelow) {
        return false;
    }
    _widthRatio = DesignShare(aspect);
    return true;
}

} // namespace ZqFrame
