#pragma once

#include "math/quaternion.h"
#include "scene/behaviour.h"

namespace Engine {

enum class ZQ_ENUM ForceMode {
    /// Newtons over the next physics step: mass matters.
    Force,
    /// Over the next step, whatever the mass.
    Acceleration,
    /// A blow at once: mass matters.
    Impulse,
    /// A change of speed at once, whatever the mass.
    VelocityChange,
};

/// Makes its object move under forces, gravity and collisions in the fixed physics step. Its shape is that
/// of the colliders on its object and below it, down to any other rigid body. The step writes the pose back
/// to the transform; a pose set on the transform in between moves the body there.
class ZQ_CLASS Rigidbody final : public Behaviour {
public:
    /// At least a thousandth.
    ZQ_PROPERTY float Mass() const { return _mass; }
    ZQ_PROPERTY void SetMass(float mass);
    /// How fast moving and turning die away by themselves, from 0 upward.
    ZQ_PROPERTY float Drag() const { return _drag; }
    ZQ_PROPERTY void SetDrag(float drag);
    ZQ_PROPERTY float AngularDrag() const { return _angularDrag; }
    ZQ_PROPERTY void SetAngularDrag(float drag);
    ZQ_PROPERTY bool UseGravity() const { return _useGravity; }
    ZQ_PROPERTY void SetUseGravity(bool useGravity);
    /// Moved only by its transform, it pushes others and is pushed by nothing.
    ZQ_PROPERTY bool IsKinematic() const { return _isKinematic; }
    ZQ_PROPERTY void SetIsKinematic(bool isKinematic);

    ZQ_PROPERTY Vector3 Velocity() const { return _velocity; }
    ZQ_PROPERTY void SetVelocity(Vector3 velocity);
    /// Radians a second about each axis.
    ZQ_PROPERTY Vector3 AngularVelocity() const { return _angularVelocity; }
    ZQ_PROPERTY void SetAngularVelocity(Vector3 velocity);
    ZQ_PROPERTY Vector3 Position() const;
    ZQ_PROPERTY Quaternion Rotation() const;
    /// A body at rest stops being simulated until something touches or moves it.
    ZQ_PROPERTY bool IsSleeping() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Moves it at the next step, as a teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void Sleep();
    void WakeUp();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

private:
    friend class PhysicsScene;

    ZQ_FIELD float _mass = 1;
    ZQ_FIELD float _drag = 0;
    ZQ_FIELD float _angularDrag = 0.05f;
    ZQ_FIELD bool _useGravity = true;
    ZQ_FIELD bool _isKinematic = false;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    /// What the next step applies: forces for its length, and blows at its start.
    Vector3 _force;
    Vector3 _torque;
    Vector3 _torqueImpulse;
    bool _wantsSleep = false;
    bool _wantsWake = false;
};

} // namespace Engine
