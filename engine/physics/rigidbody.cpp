/*
 * Collects what callers ask of a body between physics steps and leaves the simulation to
 * PhysicsScene. Settings such as mass and drag mark the scene stale, so that the next step
 * rebuilds it. Velocities, forces and the wishes to wake or sleep only wait in fields, which
 * PhysicsScene can reach as a friend, and a pose goes straight to the transform.
 */
#include "physics/rigidbody.h"

#include "physics/physics_scene.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace Engine {

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisor in AddForce above zero: a mass of 0 becomes 0.001, and an
    // impulse of 1 then adds a speed of 1000.
    _mass = std::max(mass, 0.001f);
    PhysicsScene::Get().Invalidate();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    PhysicsScene::Get().Invalidate();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    PhysicsScene::Get().Invalidate();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    PhysicsScene::Get().Invalidate();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    PhysicsScene::Get().Invalidate();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    _velocity = velocity;
    _wantsWake = true;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _angularVelocity = velocity;
    _wantsWake = true;
}

Vector3 Rigidbody::Position() const {
    return transform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return transform().Rotation();
}

bool Rigidbody::IsSleeping() const {
    return PhysicsScene::Get().IsSleeping(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        _force += force;
        break;
    case ForceMode::Acceleration:
        // Uses the mass at the time of the call, which a later SetMass does not rescale. An
        // acceleration of 3 on a mass of 2 adds a force of 6.
        _force += force * _mass;
        break;
    case ForceMode::Impulse:
        _velocity += force / _mass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
    _wantsWake = true;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        _torque += torque;
        break;
    case ForceMode::Acceleration:
        _torque += torque * _mass;
        break;
    case ForceMode::Impulse:
        // Waits for the step, unlike a linear impulse: the spin it gives depends on how the mass
        // is spread, which this class does not hold.
        _torqueImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        _angularVelocity += torque;
        break;
    }
    _wantsWake = true;
}

void Rigidbody::MovePosition(Vector3 position) {
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
}

void Rigidbody::Sleep() {
    _velocity = {};
    _angularVelocity = {};
    _wantsSleep = true;
}

void Rigidbody::WakeUp() {
    _wantsWake = true;
}

void Rigidbody::OnActivate() {
    PhysicsScene::Get().Add(*this);
}

void Rigidbody::OnDeactivate() {
    PhysicsScene::Get().Remove(*this);
}

void Rigidbody::OnParentChanged() {
    PhysicsScene::Get().Invalidate();
}

} // namespace Engine
