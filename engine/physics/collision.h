#pragma once

#include "math/vector.h"
#include "runtime/ref.h"

#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

/// Where two colliders touch. The normal points from the other collider toward this one.
struct ZQ_CLASS ContactPoint {
    Vector3 point;
    Vector3 normal;
    /// Below 0 where they overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// A collision as one of the two colliders sees it.
struct ZQ_CLASS Collision {
    /// The other collider, and its rigid body if it has one.
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    /// How fast the other moves toward this one.
    Vector3 relativeVelocity;
    /// What this step's contacts pushed this collider with, in newton seconds.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

/// A component that hears the collisions and the triggers of the colliders on its object, and of the
/// colliders that are part of a rigid body on its object. A behaviour hears them only while enabled.
class ZQ_CLASS CollisionReceiver {
public:
    /// Pure, so that it is an interface; every hook is optional.
    virtual ~CollisionReceiver() = 0;

protected:
    friend class PhysicsScene;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// Each physics step while they touch.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

inline CollisionReceiver::~CollisionReceiver() = default;

} // namespace Engine
