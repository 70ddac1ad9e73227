/*
 * Turns the screen's present size or density into one scale factor and hands it to the canvas. No
 * result is kept, so a resized screen or a changed setting takes effect at the next Handle.
 */
#include "canvas/canvas_scaler.h"

#include "canvas/canvas.h"
#include "host/screen.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float InchesPerDpi = 96;

} // namespace

float CanvasScaler::ComputedScaleFactor() const {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    switch (_scaleMode) {
    case ScaleMode::ConstantPixelSize:
        return _scaleFactor;
    case ScaleMode::ConstantPhysicalSize:
        return Screen::Dpi() / InchesPerDpi;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    // The floor of 1 keeps a zero reference from dividing by zero. A 1600 by 600 screen with an
    // 800 by 600 reference gives the ratios 2 and 1: Expand returns 1, Shrink 2, and a match of
    // 0.5 about 1.41.
    const float byWidth = width / std::max(_referenceResolution.x, 1.0f);
    const float byHeight = height / std::max(_referenceResolution.y, 1.0f);
    switch (_matchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // A blend in log space treats halving and doubling alike.
    const float logScale = std::lerp(std::log2(byWidth), std::log2(byHeight), std::clamp(_match, 0.0f, 1.0f));
    return std::exp2(logScale);
}

void CanvasScaler::Handle(Canvas& canvas) const {
    canvas.SetScaleFactor(ComputedScaleFactor());
    canvas.SetReferencePixelsPerUnit(_referencePixelsPerUnit);
}

} // namespace Engine
