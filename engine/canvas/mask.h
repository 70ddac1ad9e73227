#pragma once

#include "canvas/ui_behaviour.h"
#include "math/shapes.h"

namespace Engine {

class Canvas;

/// Shows what lies below it only where the graphic on its object draws, through the stencil.
class ZQ_CLASS Mask : public UIBehaviour {
public:
    ZQ_PROPERTY bool ShowMaskGraphic() const { return _showMaskGraphic; }
    ZQ_PROPERTY void SetShowMaskGraphic(bool show);
    /// Whether a point of the screen lies where it lets things show.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<class Camera>& eventCamera);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    ZQ_FIELD bool _showMaskGraphic = true;
};

/// Clips what lies below it to its rectangle, with no stencil.
class ZQ_CLASS RectMask2D : public UIBehaviour {
public:
    /// Its rectangle in the canvas's space.
    ZQ_NATIVE Rect CanvasRect(const Canvas& canvas) const;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<class Camera>& eventCamera);

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformMoved() override;
};

} // namespace Engine
