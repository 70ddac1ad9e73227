/*
 * Keeps the physics scene informed about colliders and works out their boxes in the world.
 * Activation adds a collider to the scene and deactivation removes it. In between, each setter
 * stores its value first and then calls `Reshape`, which invalidates the scene.
 */
#include "physics/collider.h"

#include "physics/physics_scene.h"
#include "physics/rigidbody.h"
#include "scene/transform.h"

#include <algorithm>

namespace Engine {

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    Reshape();
}

void Collider::SetMaterial(Ref<PhysicsMaterial> material) {
    _material = std::move(material);
    Reshape();
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    const Ref<Rigidbody> body = GetComponentInParent<Rigidbody>();
    // A disabled body counts as none; the search does not go on to bodies further up.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Bounds Collider::WorldBounds() const {
    return IsActiveAndEnabled() ? ShapeBounds() : Bounds();
}

void Collider::OnActivate() {
    PhysicsScene::Get().Add(*this);
}

void Collider::OnDeactivate() {
    PhysicsScene::Get().Remove(*this);
}

void Collider::OnParentChanged() {
    // Another parent can mean another rigid body.
    Reshape();
}

void Collider::Reshape() {
    // An inactive collider is not in the scene, and activation adds it with its current values.
    if (IsActiveAndEnabled()) {
        PhysicsScene::Get().Invalidate();
    }
}

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    Reshape();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = {std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    Reshape();
}

Bounds BoxCollider::ShapeBounds() const {
    const Vector3 half = _size / 2;
    // Starts at the box's own center, because a default `Bounds` would pull in the world's origin.
    Bounds bounds(transform().TransformPoint(_center), {});
    // All eight corners are needed, since a turned box can reach furthest with any of them: a unit
    // box turned 45 degrees around y is about 1.41 wide along x and z.
    for (const float x : {-half.x, half.x}) {
        for (const float y : {-half.y, half.y}) {
            for (const float z : {-half.z, half.z}) {
                bounds.Encapsulate(transform().TransformPoint(_center + Vector3(x, y, z)));
            }
        }
    }
    return bounds;
}

} // namespace Engine
