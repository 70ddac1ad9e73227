#pragma once

#include "physics/physics_raycaster.h"

namespace ZqFrame {

/// The raycaster of the framework's 3D cameras: the engine's hit test, with distances in steps of 1/10000,
/// and each hit ranked by the `ZqPhysicsSortLayer` on its own object (layer 0 and order 0 without one).
class ZQ_CLASS ZqPhysicsRaycaster : public Engine::PhysicsRaycaster {
public:
    /// Leaves the hits that the list already held as they were.
    void Raycast(Engine::PointerEventData& eventData, std::vector<Engine::RaycastResult>& results) override;
};

} // namespace ZqFrame
