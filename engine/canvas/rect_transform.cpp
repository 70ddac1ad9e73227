/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle
 * relative to the parent's. The property setters store their value and then call Place, which
 * moves the transform and, if the size changed, tells the components, raises SizeChanged and
 * places the children, in that order. Setting the local position directly runs the other way and
 * derives the anchored position from it. The rectangle itself is not stored but worked out up the
 * chain of parents at each request.
 */
#include "canvas/rect_transform.h"

#include "canvas/canvas.h"
#include "canvas/ui_behaviour.h"
#include "render/camera.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

// Takes a separate fraction for each axis, as the pivot may differ in x and y. It does not clamp,
// so a pivot outside 0 to 1 reaches beyond the anchors.
Vector2 Lerp(Vector2 from, Vector2 to, Vector2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}

} // namespace

decltype(RectTransform::reapplyDrivenProperties) RectTransform::reapplyDrivenProperties;

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Place();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Place();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Place();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    return {_anchoredPosition.x, _anchoredPosition.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    _anchoredPosition = {position.x, position.y};
    // Calls the base directly, because the override below would overwrite the anchored position
    // just stored with one derived from the old x and y.
    Transform::SetLocalPosition({LocalPosition().x, LocalPosition().y, position.z});
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Place();
}

Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

// Moves the lower left corner and keeps the upper right one. With size 100, pivot 0.5 and position
// 0, the offset is -50; setting -30 gives a change of 20, size 80 and position 10, so the upper
// right stays at 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta = _sizeDelta - change;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(change, Vector2::One() - _pivot);
    Place();
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta = _sizeDelta + change;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(change, _pivot);
    Place();
}

// Without a parent that has a RectTransform, this is a default Rect.
Rect RectTransform::ParentRect() const {
    const SceneObject* parent = sceneObject().ParentObject();
    const auto* rect = parent ? dynamic_cast<const RectTransform*>(&parent->transform()) : nullptr;
    return rect ? rect->GetRect() : Rect();
}

// In a parent 400 wide, anchors at 0 and 1 with a size delta of -20 give a width of 380; a pivot
// of 0.5 then puts the left edge at -190.
Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    const Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect rect = GetRect();
    return {{{rect.x, rect.y, 0},
             {rect.x, rect.YMax(), 0},
             {rect.XMax(), rect.YMax(), 0},
             {rect.XMax(), rect.y, 0}}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

// Takes off what the anchors already contribute: for size 300 in a parent 400 wide with anchors
// 0.5 apart, the delta becomes 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    const float stretch = i == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y;
    (i == 0 ? _sizeDelta.x : _sizeDelta.y) = size - parentSize * stretch;
    Place();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool isHorizontal = edge == Edge::Left || edge == Edge::Right;
    const bool isFar = edge == Edge::Right || edge == Edge::Top;
    const float anchor = isFar ? 1.0f : 0.0f;
    float& anchorMin = isHorizontal ? _anchorMin.x : _anchorMin.y;
    float& anchorMax = isHorizontal ? _anchorMax.x : _anchorMax.y;
    anchorMin = anchor;
    anchorMax = anchor;
    (isHorizontal ? _sizeDelta.x : _sizeDelta.y) = size;
    const float pivot = isHorizontal ? _pivot.x : _pivot.y;
    // The position is the pivot's, not the edge's. For the right edge, inset 10, size 50 and pivot
    // 0.5 give -10 - 25 = -35.
    const float position = isFar ? -inset - size * (1 - pivot) : inset + size * pivot;
    (isHorizontal ? _anchoredPosition.x : _anchoredPosition.y) = position;
    Place();
}

void RectTransform::ForceUpdateRectTransforms() {
    Place();
}

// Reverses Place's sum so that a later Place arrives at the same point: with the reference at 100,
// a position of 130 stores 30. Writes made while Place is at work leave the anchored position
// alone.
void RectTransform::SetLocalPosition(Vector3 position) {
    if (!_isPlacing) {
        const Rect parent = ParentRect();
        const Vector2 reference =
            parent.Min() + Vector2::Scale(parent.Size(), Lerp(_anchorMin, _anchorMax, _pivot));
        _anchoredPosition = Vector2(position.x, position.y) - reference;
    }
    Transform::SetLocalPosition(position);
}

void RectTransform::Place() {
    const Rect parent = ParentRect();
    const Vector2 reference =
        parent.Min() + Vector2::Scale(parent.Size(), Lerp(_anchorMin, _anchorMax, _pivot));
    const Vector2 position = reference + _anchoredPosition;
    _isPlacing = true;
    Transform::SetLocalPosition({position.x, position.y, LocalPosition().z});
    _isPlacing = false;
    const Vector2 size = GetRect().Size();
    if (size == _placedSize) {
        return;
    }
    // Stored before anyone is told, so that a callback leading back into Place with the same size
    // stops at the check above instead of recursing.
    _placedSize = size;
    if (IsDestroyed() || !IsOnActiveObject()) {
        return;
    }
    // Iterates over a copy, since a callback may add or remove components; the children below are
    // copied for the same reason.
    for (const Ref<Component>& component : std::vector(sceneObject().Components())) {
        if (auto* behaviour = dynamic_cast<UIBehaviour*>(component.Get())) {
            behaviour->OnRectTransformDimensionsChange();
        }
    }
    SizeChanged();
    for (const Ref<SceneObject>& child : std::vector(sceneObject().Children())) {
        if (auto* rect = dynamic_cast<RectTransform*>(&child->transform())) {
            // The child is moved in any case, but goes on to its own children only if its size
            // changed as well.
            rect->Place();
        }
    }
}

void RectTransform::OnAttach() {
    Transform::OnAttach();
    Place();
}

void RectTransform::OnFieldsLoaded() {
    Transform::OnFieldsLoaded();
    // A size that differs from any ordinary one, so that Place treats the loaded rectangle as
    // changed even if it matches the previous size.
    _placedSize = {-1, -1};
    Place();
}

void RectTransform::OnParentChanged() {
    Transform::OnParentChanged();
    Place();
    Canvas::MarkHierarchyChanged(sceneObject());
}

void RectTransform::OnChildrenChanged() {
    Transform::OnChildrenChanged();
    Canvas::MarkHierarchyChanged(sceneObject());
}

void RectTransform::OnWorldInvalidated() {
    Transform::OnWorldInvalidated();
    Canvas::MarkMoved(sceneObject());
}

// Intersects the point's ray with the plane through the pivot, then brings the hit into local
// space. Without a camera, the ray starts at the screen coordinates and runs straight along z.
bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, const Camera* camera, Vector2& local) const {
    const Matrix4& toWorld = LocalToWorld();
    const Vector3 origin = toWorld.MultiplyPoint({});
    const Vector3 normal = toWorld.MultiplyVector({0, 0, 1}).Normalized();
    Ray ray({screenPoint.x, screenPoint.y, -100}, Vector3::Forward());
    if (camera) {
        ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    }
    const float facing = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would mean dividing by nearly zero. The output is left
    // unwritten here, so callers must check the result first.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    const float distance = Vector3::Dot(origin - ray.origin, normal) / facing;
    const Vector3 hit = WorldToLocal().MultiplyPoint(ray.GetPoint(distance));
    local = {hit.x, hit.y};
    return true;
}

bool RectTransform::Contains(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, camera, local)) {
        return false;
    }
    const Rect rect = GetRect();
    // All four edges count as inside, so a point on the border shared by two rectangles lies in
    // both.
    return local.x >= rect.x && local.x <= rect.XMax() && local.y >= rect.y && local.y <= rect.YMax();
}

} // namespace Engine
