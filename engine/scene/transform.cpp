/*
 * Stores a pose relative to the parent and derives the world pose on demand. The world matrix is a
 * cache: a changed local value marks it stale here and below, and LocalToWorld rebuilds it,
 * parents first, when it is next read. Setters of world values convert through the parent and end
 * in the local setters, so they need no invalidation of their own. Plain transforms take their
 * memory from a locked pool of equal blocks.
 */
#include "scene/transform.h"

#include "scene/scene_object.h"

#include <mutex>
#include <new>

namespace Engine {
namespace {

Vector3 Reciprocal(Vector3 scale) {
    // A flattened axis gives 0 rather than infinity, so RestoreWorldPose does not divide by the
    // zero scale of a new parent.
    const auto invert = [](float factor) { return factor == 0 ? 0 : 1 / factor; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
// The sanitizer must see every transform on its own, to catch a use after it was freed.
constexpr bool PoolsTransforms = false;
#else
constexpr bool PoolsTransforms = true;
#endif

/// Blocks of the size of a plain transform, carved from large runs and kept for reuse. Any thread may free.
class TransformPool {
public:
    static TransformPool& Get() {
        // Never deleted, so a transform that is freed while statics are torn down still finds its
        // pool.
        static TransformPool* const pool = new TransformPool;
        return *pool;
    }

    void* Take() {
        const std::scoped_lock lock(_mutex);
        if (!_free) {
            Refill();
        }
        return std::exchange(_free, _free->next);
    }

    void Give(void* memory) {
        const std::scoped_lock lock(_mutex);
        // The link lives in the freed block itself, so the list needs no memory of its own.
        _free = new (memory) Block{_free};
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t BlockSize = sizeof(Transform);
    static constexpr std::size_t BlocksPerRun = 256;

    void Refill() {
        auto* run = static_cast<std::byte*>(
            ::operator new(BlockSize * BlocksPerRun, std::align_val_t(alignof(Transform))));
        // Linked from the last block to the first, so that Take hands out a fresh run in rising
        // address order. The size of a type is a multiple of its alignment, so each block is
        // aligned as the run is.
        for (std::size_t i = BlocksPerRun; i-- > 0;) {
            _free = new (run + i * BlockSize) Block{_free};
        }
    }

    std::mutex _mutex;
    Block* _free = nullptr;
};

} // namespace

void* Transform::operator new(std::size_t size, std::align_val_t alignment) {
    if (PoolsTransforms && size == sizeof(Transform)) {
        return TransformPool::Get().Take();
    }
    return ::operator new(size, alignment);
}

void Transform::operator delete(void* memory, std::size_t size, std::align_val_t alignment) {
    // This must be the same test as in operator new, or memory would go back to the wrong
    // allocator. A larger subclass uses the general one on both sides.
    if (PoolsTransforms && size == sizeof(Transform)) {
        return TransformPool::Get().Give(memory);
    }
    ::operator delete(memory, size, alignment);
}

void Transform::SetLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) != position) {
        InvalidateWorld();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalized before it is compared, so (0, 0, 0, 2) is no change from (0, 0, 0, 1) and leaves
    // the matrices alone.
    rotation = rotation.Normalized();
    if (std::exchange(_localRotation, rotation) != rotation) {
        InvalidateWorld();
    }
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale) {
        InvalidateWorld();
    }
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation.Normalized() : rotation);
}

Vector3 Transform::LossyScale() const {
    const auto& columns = LocalToWorld().columns;
    // Each column is an axis, scaled and turned. Undoing the turn puts the scale on the diagonal
    // and, unlike a column's length, keeps its sign: a root mirrored along x gives -1 there.
    const Quaternion undo = Quaternion::Inverse(Rotation());
    return {(undo * columns[0].XYZ()).x, (undo * columns[1].XYZ()).y, (undo * columns[2].XYZ()).z};
}

const Matrix4& Transform::LocalToWorld() const {
    if (_isWorldStale) {
        // LocalPosition is virtual, so the position that a subclass answers goes into the matrix;
        // reading the field would bypass it.
        const Matrix4 local = Matrix4::TRS(LocalPosition(), _localRotation, _localScale);
        const Transform* parent = ParentTransform();
        _localToWorld = parent ? parent->LocalToWorld() * local : local;
        _isWorldStale = false;
    }
    return _localToWorld;
}

void Transform::InvalidateWorld() {
    // A matrix is only ever computed after those above it, so everything below a stale one is stale already.
    if (std::exchange(_isWorldStale, true) || IsDestroyed()) {
        return;
    }
    OnWorldInvalidated();
    for (const Ref<SceneObject>& child : sceneObject().Children()) {
        child->transform().InvalidateWorld();
    }
}

void Transform::OnFieldsLoaded() {
    _localRotation = _localRotation.Normalized();
    InvalidateWorld();
}

Transform* Transform::ParentTransform() const {
    const SceneObject* parent = sceneObject().ParentObject();
    return parent ? &parent->transform() : nullptr;
}

Ref<Transform> Transform::Parent() const {
    return ParentTransform();
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    sceneObject().Reparent(parent ? &parent->sceneObject() : nullptr, keepWorldPose);
}

// Runs after the move: ParentTransform already answers the new parent, while the local rotation
// and scale still hold their values under the old one, so each must be read before its setter
// replaces it. A local scale of 2 under an old parent of scale 3 is 6 in the world, and becomes 3
// under a new parent of scale 2.
void Transform::RestoreWorldPose(Vector3 oldPosition, const Transform* oldParent) {
    const Transform* parent = ParentTransform();
    const Vector3 worldScale = oldParent ? Vector3::Scale(_localScale, oldParent->LossyScale()) : _localScale;
    SetPosition(oldParent ? oldParent->TransformPoint(oldPosition) : oldPosition);
    SetRotation(oldParent ? oldParent->Rotation() * _localRotation : _localRotation);
    SetLocalScale(parent ? Vector3::Scale(worldScale, Reciprocal(parent->LossyScale())) : worldScale);
}

Transform& Transform::Root() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Root() : transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    const Transform* step = this;
    while (step && step != &ancestor) {
        step = step->ParentTransform();
    }
    return step != nullptr;
}

int Transform::ChildCount() const {
    return CountOf(sceneObject().Children());
}

Transform& Transform::GetChild(int index) const {
    return At(sceneObject().Children(), index)->transform();
}

Ref<Transform> Transform::Find(std::string_view path) const {
    // The path is used up, so this is the transform it names; this ends the recursion.
    if (path.empty()) {
        return transform();
    }
    const std::size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const Ref<SceneObject>& child : sceneObject().Children()) {
        if (child->Name() != path.substr(0, slash)) {
            continue;
        }
        // Siblings may share a name, so a dead end does not stop the search: for "a/b", a first
        // "a" without a "b" is passed over for the next "a".
        if (Ref<Transform> found = child->transform().Find(rest)) {
            return found;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    return sceneObject().SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    sceneObject().MoveAmongSiblings(index);
}

bool Transform::SetSiblingIndexQuietly(int index) {
    return sceneObject().MoveAmongSiblingsQuietly(index);
}

} // namespace Engine
