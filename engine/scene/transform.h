#pragma once

#include "math/matrix.h"
#include "scene/component.h"

namespace Engine {

/// A scene object's pose and its place in the tree. Reading and setting the pose tell no script, so its
/// getters and setters are leaves.
class ZQ_CLASS alignas(64) Transform : public Component {
public:
    ZQ_PROPERTY ZQ_LEAF virtual Vector3 LocalPosition() const { return _localPosition; }
    ZQ_PROPERTY ZQ_LEAF virtual void SetLocalPosition(Vector3 position);
    ZQ_PROPERTY ZQ_LEAF Quaternion LocalRotation() const { return _localRotation; }
    /// (0, 0, 0, 0) acts as the identity.
    ZQ_PROPERTY ZQ_LEAF void SetLocalRotation(Quaternion rotation);
    ZQ_PROPERTY ZQ_LEAF Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    ZQ_PROPERTY ZQ_LEAF void SetLocalEulerAngles(Vector3 angles) {
        SetLocalRotation(Quaternion::Euler(angles));
    }
    ZQ_PROPERTY ZQ_LEAF Vector3 LocalScale() const { return _localScale; }
    ZQ_PROPERTY ZQ_LEAF void SetLocalScale(Vector3 scale);

    ZQ_PROPERTY ZQ_LEAF Vector3 Position() const { return LocalToWorld().columns[3].XYZ(); }
    ZQ_PROPERTY ZQ_LEAF void SetPosition(Vector3 position);
    ZQ_PROPERTY ZQ_LEAF Quaternion Rotation() const;
    ZQ_PROPERTY ZQ_LEAF void SetRotation(Quaternion rotation);
    ZQ_PROPERTY ZQ_LEAF Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    ZQ_PROPERTY ZQ_LEAF void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    /// The world scale, without the shear that rotated children of unevenly scaled parents have.
    ZQ_PROPERTY Vector3 LossyScale() const;

    ZQ_PROPERTY Vector3 Right() const { return Rotation() * Vector3::Right(); }
    ZQ_PROPERTY Vector3 Up() const { return Rotation() * Vector3::Up(); }
    ZQ_PROPERTY Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    ZQ_PROPERTY const Matrix4& LocalToWorld() const;
    ZQ_PROPERTY Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocal().MultiplyPoint(point); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }

    /// Both along its own axes.
    ZQ_LEAF void Translate(Vector3 offset) { SetPosition(Position() + TransformDirection(offset)); }
    ZQ_LEAF void Rotate(Vector3 angles) { SetLocalRotation(_localRotation * Quaternion::Euler(angles)); }
    ZQ_LEAF void LookAt(Vector3 target, Vector3 up = Vector3::Up()) {
        SetRotation(Quaternion::LookRotation(target - Position(), up));
    }

    ZQ_PROPERTY Ref<Transform> Parent() const;
    /// Keeps the world pose.
    ZQ_PROPERTY ZQ_NAME("Parent") void AssignParent(const Ref<Transform>& parent) { SetParent(parent); }
    /// Makes it the last child, or a root. Throws for a parent that lies below it.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);
    ZQ_PROPERTY Transform& Root() const;
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    ZQ_PROPERTY int ChildCount() const;
    Transform& GetChild(int index) const;
    /// A descendant by its "a/b" path, active or not.
    Ref<Transform> Find(std::string_view path) const;

    int GetSiblingIndex() const;
    /// An index past the end, or below 0, means last.
    ZQ_LEAF_FORM(SetSiblingIndexQuietly) void SetSiblingIndex(int index);
    /// Does what SetSiblingIndex does where that tells nobody, and answers false, moving nothing, where it
    /// would tell the parent's components.
    ZQ_NATIVE bool SetSiblingIndexQuietly(int index);
    ZQ_LEAF_FORM(SetAsFirstSiblingQuietly) void SetAsFirstSibling() { SetSiblingIndex(0); }
    ZQ_LEAF_FORM(SetAsLastSiblingQuietly) void SetAsLastSibling() { SetSiblingIndex(-1); }
    ZQ_NATIVE bool SetAsFirstSiblingQuietly() { return SetSiblingIndexQuietly(0); }
    ZQ_NATIVE bool SetAsLastSiblingQuietly() { return SetSiblingIndexQuietly(-1); }

    /// Asks the processor for the two cache lines that setting the local position reads and writes. For
    /// passes that move many objects.
    ZQ_NATIVE void PrefetchForMove() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&_localPosition, 1);
    }

    /// Plain transforms come from blocks of their own, each starting a cache line, which keeps them out of
    /// the way of the small objects around them.
    ZQ_NATIVE static void* operator new(std::size_t size, std::align_val_t alignment);
    ZQ_NATIVE static void operator delete(void* memory, std::size_t size, std::align_val_t alignment);

protected:
    void OnFieldsLoaded() override;

    /// Drops the world matrices of this transform and those below it.
    void InvalidateWorld();

    /// The world pose has changed since `LocalToWorld` was last read.
    virtual void OnWorldInvalidated() {}

private:
    friend class SceneObject;

    Transform* ParentTransform() const;

    /// Gives it back the world pose that it had at `oldPosition` under `oldParent`.
    void RestoreWorldPose(Vector3 oldPosition, const Transform* oldParent);

    // A transform starts a cache line, so moving an object touches two: the header, with its type and
    // destroyed flag, and this one, with the position and the flag that it tests.
    alignas(16) ZQ_FIELD Vector3 _localPosition;
    mutable bool _isWorldStale = true;
    ZQ_FIELD Quaternion _localRotation;
    ZQ_FIELD Vector3 _localScale = Vector3::One();
    mutable Matrix4 _localToWorld;
};

} // namespace Engine
