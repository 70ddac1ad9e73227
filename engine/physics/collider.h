#pragma once

#include "math/shapes.h"
#include "physics/physics_material.h"
#include "scene/behaviour.h"

namespace Engine {

class Rigidbody;

/// A shape that takes part in physics. Under a rigid body it is part of that body; elsewhere it stands
/// still. A trigger pushes nothing away and tells of what enters and leaves it. At least one of two
/// touching colliders needs a rigid body for them to meet.
class ZQ_CLASS Collider : public Behaviour {
public:
    ZQ_PROPERTY bool IsTrigger() const { return _isTrigger; }
    ZQ_PROPERTY void SetIsTrigger(bool isTrigger);
    /// None for the default surface.
    ZQ_PROPERTY const Ref<PhysicsMaterial>& Material() const { return _material; }
    ZQ_PROPERTY void SetMaterial(Ref<PhysicsMaterial> material);
    /// The rigid body that it is part of, or none.
    ZQ_PROPERTY Ref<Rigidbody> AttachedRigidbody() const;
    /// The box around it in the world, from its object as it stands now; empty while it takes no part.
    ZQ_PROPERTY Bounds WorldBounds() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;
    /// Tells physics that the shape has changed.
    void Reshape();
    /// The box around the shape in the world; a kind that physics gives no shape has none.
    virtual Bounds ShapeBounds() const { return {}; }

private:
    ZQ_FIELD bool _isTrigger = false;
    ZQ_FIELD Ref<PhysicsMaterial> _material;
};

/// A box along the axes of its object, around `Center`.
class ZQ_CLASS BoxCollider final : public Collider {
public:
    ZQ_PROPERTY Vector3 Center() const { return _center; }
    ZQ_PROPERTY void SetCenter(Vector3 center);
    ZQ_PROPERTY Vector3 Size() const { return _size; }
    /// Negative sizes count as positive.
    ZQ_PROPERTY void SetSize(Vector3 size);

protected:
    Bounds ShapeBounds() const override;

private:
    ZQ_FIELD Vector3 _center;
    ZQ_FIELD Vector3 _size = Vector3::One();
};

} // namespace Engine
