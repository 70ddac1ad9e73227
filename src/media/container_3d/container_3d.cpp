/*
 * Measures the content in world space and turns the result into a local scale and position for the
 * holder child. Adding an object or resizing the rectangle leads to UpdateContainer, which gathers
 * boxes through GetBounds, merges them with calcuBounds, scales the holder, then measures again to
 * place it. The holder is cached weakly and found or made again on demand.
 */
#include "media/container_3d/container_3d.h"

#include "media/container_3d/container_3d_collider.h"
#include "scene/scene_object.h"

namespace ZqFrame {

// Tries the cached child first, then the direct children by name, and makes a new one last, so an
// existing "container" child is reused and not doubled.
Engine::Ref<Engine::SceneObject> Container3D::container() {
    if (const Engine::Ref<Engine::SceneObject> known = _container) {
        return known;
    }
    for (int i = 0; i < transform().ChildCount(); ++i) {
        Engine::Transform& child = transform().GetChild(i);
        if (child.sceneObject().Name() == "container") {
            _container = &child.sceneObject();
            return _container;
        }
    }
    const auto made = Engine::New<Engine::SceneObject>("container");
    made->AddComponent<Engine::RectTransform>();
    made->transform().SetParent(Engine::Ref<Engine::Transform>(transform()), false);
    _container = made;
    return made;
}

void Container3D::AddObject(const Engine::Ref<Engine::SceneObject>& object) {
    if (!object) {
        throw Engine::ArgumentError("AddObject needs an object");
    }
    object->transform().SetParent(Engine::Ref<Engine::Transform>(container()->transform()), true);
    // Set after the parenting, which keeps the world pose and so rewrites the local values; of the
    // old pose only the rotation is left.
    object->transform().SetLocalScale({1, 1, 1});
    object->transform().SetLocalPosition({0, 0, 0});
    contents.emplace_back(object);
    UpdateContainer();
}

void Container3D::ClearObjects() {
    // Reads the cached field and not container(), so that clearing does not create a holder.
    // Objects that were moved to another parent since they were added are not destroyed.
    const Engine::Ref<Engine::SceneObject> holder = _container;
    for (const auto& weak : contents) {
        const Engine::Ref<Engine::SceneObject> object = weak;
        if (object && holder && object->transform().Parent().Get() == &holder->transform()) {
            Engine::Destroy(object);
        }
    }
    contents.clear();
}

bool Container3D::checkMask(int layer) const {
    // The layer is reduced to 0 to 31 to keep the shift in range: layer 33 tests bit 1. A mask of
    // -1 has all bits set and lets every layer through.
    return (static_cast<unsigned>(layerMask) & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
}

void Container3D::GetBounds(std::vector<Engine::Bounds>& bounds) {
    bounds.clear();
    const auto root = container();
    switch (alignMode) {
    case AlignMode::ByRenderer:
        for (const auto& renderer : root->GetComponentsInChildren<Engine::Renderer>()) {
            if (checkMask(renderer->sceneObject().Layer())) {
                bounds.push_back(renderer->GetBounds());
            }
        }
        break;
    case AlignMode::ByCollider:
        for (const auto& collider : root->GetComponentsInChildren<Engine::Collider>()) {
            if (checkMask(collider->sceneObject().Layer())) {
                bounds.push_back(collider->WorldBounds());
            }
        }
        break;
    case AlignMode::ByContainer3DCollider:
        // The layer tested is that of the marker's object; a marker without a collider adds no
        // box.
        for (const auto& marker : root->GetComponentsInChildren<Container3DCollider>()) {
            const auto collider = marker->GetCollider();
            if (collider && checkMask(marker->sceneObject().Layer())) {
                bounds.push_back(collider->WorldBounds());
            }
        }
        break;
    }
}

Engine::Bounds Container3D::calcuBounds(const std::vector<Engine::Bounds>& bounds) {
    if (bounds.empty()) {
        return {};
    }
    // Starts from the first real box, since growing a default one would pull its own position into
    // the result.
    Engine::Bounds all = bounds.front();
    for (std::size_t i = 1; i < bounds.size(); ++i) {
        all.Encapsulate(bounds[i]);
    }
    return all;
}

void Container3D::UpdateContainer() {
    GetBounds(_boundsCache);
    const Engine::Bounds content = calcuBounds(_boundsCache);
    // Content or a rectangle that is too small leaves the holder as it is, which also keeps the
    // divisions below away from zero.
    if (content.size.x < ModelEpsilon || content.size.y < ModelEpsilon) {
        return;
    }
    const Engine::Rect rect = rectTransform().GetRect();
    if (rect.width < UIEpsilon || rect.height < UIEpsilon) {
        return;
    }
    const Engine::Vector3 lossy = transform().LossyScale();
    if (lossy.x == 0 || lossy.y == 0 || lossy.z == 0) {
        return;
    }
    Engine::Transform& holder = container()->transform();
    const Engine::Vector3 current = holder.LocalScale();
    // The measured size already contains the current holder scale and the scale of this object, so
    // both are multiplied back in. With a holder scale of 2, an outer scale of 0.5, a width of 100
    // and content 4 wide, sx is 2 * 0.5 * 100 / 4 = 25; the content becomes 50 wide in the world,
    // which is 100 * 0.5.
    const float sx = current.x * lossy.x * rect.width / content.size.x;
    const float sy = current.y * lossy.y * rect.height / content.size.y;
    const float sz = sx * (1 - ZMatch) + sy * ZMatch;
    holder.SetLocalScale({sx, sy, sz});

    // Scaling shifts the centre of the box and changes its depth, and the placement below needs
    // both as they are now.
    GetBounds(_boundsCache);
    const Engine::Bounds fitted = calcuBounds(_boundsCache);
    _boundsCache.clear();
    const Engine::Vector3 pivot = transform().Position();
    const Engine::Vector3 place = holder.LocalPosition();
    // The gap between pivot and centre is in world units; dividing by the outer scale turns it
    // into the holder's local units.
    holder.SetLocalPosition(
        {place.x + (pivot.x - fitted.center.x) / lossy.x, place.y + (pivot.y - fitted.center.y) / lossy.y,
         place.z + (pivot.z - fitted.center.z + ZOffsetValue + ZOffsetRatio * fitted.size.z) / lossy.z});
}

void Container3D::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    // Size changes before the first frame do not refit; AddObject does so at any time.
    if (_running) {
        UpdateContainer();
    }
}

} // namespace ZqFrame
