#pragma once

#include "input/pointer_event_data.h"
#include "scene/behaviour.h"

namespace Engine {

/// Finds what lies under a pointer for the event system. Every enabled raycaster is asked, and the hits of
/// all of them are ranked together. A raycast may start another from inside a handler.
class ZQ_CLASS BaseRaycaster : public ScriptBehaviour {
public:
    /// Adds its hits, in any order.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// None for an overlay.
    ZQ_PROPERTY virtual Ref<Camera> EventCamera() const = 0;
    ZQ_PROPERTY virtual int SortOrderPriority() const { return 0; }
    ZQ_PROPERTY virtual int RenderOrderPriority() const { return 0; }

    ZQ_NATIVE static const std::vector<BaseRaycaster*>& All();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

} // namespace Engine
