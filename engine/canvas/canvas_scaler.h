#pragma once

#include "canvas/ui_behaviour.h"
#include "math/vector.h"

namespace Engine {

class Canvas;

/// Sets the scale factor of the root canvas on its object: a constant one, or one that fits a reference
/// resolution to the screen by width, height or a blend of the two.
class ZQ_CLASS CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ZQ_PROPERTY ScaleMode UiScaleMode() const { return _scaleMode; }
    ZQ_PROPERTY void SetUiScaleMode(ScaleMode mode) { _scaleMode = mode; }
    ZQ_PROPERTY Vector2 ReferenceResolution() const { return _referenceResolution; }
    ZQ_PROPERTY void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    ZQ_PROPERTY ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    ZQ_PROPERTY void SetScreenMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    /// 0 matches the width, 1 the height.
    ZQ_PROPERTY float MatchWidthOrHeight() const { return _match; }
    ZQ_PROPERTY void SetMatchWidthOrHeight(float match) { _match = match; }
    ZQ_PROPERTY float ScaleFactor() const { return _scaleFactor; }
    ZQ_PROPERTY void SetScaleFactor(float factor) { _scaleFactor = factor; }
    ZQ_PROPERTY float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    ZQ_PROPERTY void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    /// The factor for the screen as it is now.
    ZQ_PROPERTY float ComputedScaleFactor() const;
    /// Applies it to the canvas; the canvas calls it before each frame's update.
    ZQ_NATIVE void Handle(Canvas& canvas) const;

private:
    ZQ_FIELD ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    ZQ_FIELD Vector2 _referenceResolution = {800, 600};
    ZQ_FIELD ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    ZQ_FIELD float _match = 0;
    ZQ_FIELD float _scaleFactor = 1;
    ZQ_FIELD float _referencePixelsPerUnit = 100;
};

} // namespace Engine
