#pragma once

#include "input/base_raycaster.h"

namespace Engine {

class Canvas;

/// Finds the graphics of the canvas on its object that lie under a pointer and take raycasts, topmost
/// first. Masks above a graphic and groups that stop raycasts hide it; a group at alpha 0 does not.
class ZQ_CLASS GraphicRaycaster : public BaseRaycaster {
public:
    /// Skips graphics seen from behind.
    ZQ_PROPERTY bool IgnoreReversedGraphics() const { return _ignoreReversedGraphics; }
    ZQ_PROPERTY void SetIgnoreReversedGraphics(bool ignore) { _ignoreReversedGraphics = ignore; }

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    ZQ_PROPERTY Ref<Camera> EventCamera() const override;
    ZQ_PROPERTY int SortOrderPriority() const override;
    ZQ_PROPERTY int RenderOrderPriority() const override;

private:
    ZQ_FIELD bool _ignoreReversedGraphics = true;
};

} // namespace Engine
