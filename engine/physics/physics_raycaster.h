#pragma once

#include "input/base_raycaster.h"

namespace Engine {

/// Lets the event system find the colliders under a pointer, as its camera sees them: every collider that
/// the ray through the pointer meets within the far plane, nearest first.
class ZQ_CLASS PhysicsRaycaster : public BaseRaycaster {
public:
    /// The layers that it looks at, of those that its camera draws.
    ZQ_PROPERTY int EventMask() const { return _eventMask; }
    ZQ_PROPERTY void SetEventMask(int mask) { _eventMask = mask; }
    /// 0 for no limit.
    ZQ_PROPERTY int MaxRayIntersections() const { return _maxRayIntersections; }
    ZQ_PROPERTY void SetMaxRayIntersections(int count) { _maxRayIntersections = std::max(count, 0); }

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    /// The camera on its object.
    ZQ_PROPERTY Ref<Camera> EventCamera() const override;

private:
    ZQ_FIELD int _eventMask = -1;
    ZQ_FIELD int _maxRayIntersections = 0;
};

} // namespace Engine
