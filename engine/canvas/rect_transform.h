#pragma once

#include "math/shapes.h"
#include "scene/transform.h"

#include <array>

namespace Engine {

/// A transform that places a rectangle inside its parent's: its anchors are points of the parent's rectangle
/// from (0, 0) to (1, 1); apart they stretch it. Its pivot, from (0, 0) to (1, 1) of its own rectangle, is
/// where its position is and what it turns and scales about.
class ZQ_CLASS RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };
    /// Re-applies the properties that a layout drives on the transform that it gets.
    using ReapplyDrivenProperties = Delegate<void(Ref<RectTransform>), struct ReapplyDrivenPropertiesTag>;

    /// After a layout has set the sizes and places that it drives under the transform that it gets.
    static Event<void(Ref<RectTransform>), ReapplyDrivenPropertiesTag> reapplyDrivenProperties;

    /// After its rectangle's size changed, as its components' `OnRectTransformDimensionsChange` are.
    Event<void()> SizeChanged;

    ZQ_PROPERTY Vector2 AnchorMin() const { return _anchorMin; }
    ZQ_PROPERTY void SetAnchorMin(Vector2 anchor);
    ZQ_PROPERTY Vector2 AnchorMax() const { return _anchorMax; }
    ZQ_PROPERTY void SetAnchorMax(Vector2 anchor);
    /// The pivot's place relative to the anchors' reference point.
    ZQ_PROPERTY Vector2 AnchoredPosition() const { return _anchoredPosition; }
    ZQ_PROPERTY void SetAnchoredPosition(Vector2 position);
    ZQ_PROPERTY Vector3 AnchoredPosition3D() const;
    ZQ_PROPERTY void SetAnchoredPosition3D(Vector3 position);
    /// Its size less the distance between the anchors.
    ZQ_PROPERTY Vector2 SizeDelta() const { return _sizeDelta; }
    ZQ_PROPERTY void SetSizeDelta(Vector2 size);
    ZQ_PROPERTY Vector2 Pivot() const { return _pivot; }
    ZQ_PROPERTY void SetPivot(Vector2 pivot);
    /// Its lower left and upper right corners relative to the lower left and upper right anchors.
    ZQ_PROPERTY Vector2 OffsetMin() const;
    ZQ_PROPERTY void SetOffsetMin(Vector2 offset);
    ZQ_PROPERTY Vector2 OffsetMax() const;
    ZQ_PROPERTY void SetOffsetMax(Vector2 offset);

    /// In its own space, around the pivot.
    ZQ_PROPERTY Rect GetRect() const;

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Keeps the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors it to one edge of its parent, `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Places it at once, as its parent's rectangle stands.
    void ForceUpdateRectTransforms();

    /// Whether a screen point lies in its rectangle, seen through the camera (none: an overlay).
    ZQ_NATIVE bool Contains(Vector2 screenPoint, const class Camera* camera) const;
    /// A screen point in its own space; false when the point's ray misses its plane.
    ZQ_NATIVE bool ScreenPointToLocal(Vector2 screenPoint, const class Camera* camera, Vector2& local) const;

    ZQ_NATIVE ZQ_LEAF void SetLocalPosition(Vector3 position) override;

protected:
    void OnAttach() override;
    void OnFieldsLoaded() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnWorldInvalidated() override;

private:
    /// Works out its local position and rectangle from the parent's, and tells of a change.
    void Place();
    Rect ParentRect() const;

    ZQ_FIELD Vector2 _anchorMin = {0.5f, 0.5f};
    ZQ_FIELD Vector2 _anchorMax = {0.5f, 0.5f};
    ZQ_FIELD Vector2 _anchoredPosition;
    ZQ_FIELD Vector2 _sizeDelta = {100, 100};
    ZQ_FIELD Vector2 _pivot = {0.5f, 0.5f};
    Vector2 _placedSize;
    bool _isPlacing = false;
};

} // namespace Engine
