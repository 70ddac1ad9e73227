#include "physics/collider.h"

#include "physics/physics_scene.h"
#include "physics/rigidbody.h"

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
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Bounds Collider::WorldBounds() const {
    return PhysicsScene::Get().BoundsOf(*this);
}

void Collider::OnActivate() {
    PhysicsScene::Get().Add(*this);
}

void Collider::OnDeactivate() {
    PhysicsScene::Get().Remove(*this);
}

void Collider::OnParentChanged() {
    Reshape();
}

void Collider::Reshape() {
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

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    Reshape();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::abs(radius);
    Reshape();
}

} // namespace Engine
