#pragma once

#include "physics/collider.h"
#include "scene/component.h"

namespace ZqFrame {

/// Marks the collider that a 3D container measures when it measures by markers.
class ZQ_CLASS Container3DCollider : public Engine::Component {
public:
    /// The collider on its own object, or none.
    Engine::Ref<Engine::Collider> GetCollider() const { return GetComponent<Engine::Collider>(); }
};

} // namespace ZqFrame
