/*
 * Checks how a rectangle's place and size follow from its parent, its anchors, its pivot and its
 * offsets, and who is told when a size changes. Parents are created at the origin with a centred
 * pivot, so world corners can be read as coordinates in the parent's space. The expected numbers
 * follow from one rule: the size is the parent's size times the anchor span, plus the size delta.
 */
#include "canvas/rect_transform.h"
#include "canvas/ui_behaviour.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using RectTransformTest = EngineTest;

/// Counts the size changes that reach its object's components.
class ZQ_CLASS SizeWatcher : public UIBehaviour {
public:
    ZQ_NATIVE int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// Without a parent the rectangle becomes a root object.
Ref<RectTransform> MakeRect(const Ref<RectTransform>& parent = nullptr) {
    auto object = parent ? New<SceneObject>("Rect", *parent) : New<SceneObject>("Rect");
    return object->AddComponent<RectTransform>();
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    const Ref<RectTransform> parent = MakeRect();
    parent->SetSizeDelta({200, 100});
    // The pivot is placed at the anchored position, counted from the anchors. In the fourth case
    // the size is 200 - 20 by 100 - 10. In the last one the height is 0 + 30, as both anchors are
    // at the bottom, and the lower edge is at -50 + 10 = -40.
    struct Case {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Rect expected;
    };
    // The expected corners are in the parent's space, whose rectangle runs from (-100, -50) to (100, 50).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {-10, -5, 20, 10}},
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {-95, -45, 20, 10}},
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 10}, {80, 40, 20, 10}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {-100, -40, 200, 30}},
    };
    for (const Case& c : cases) {
        const Ref<RectTransform> rect = MakeRect(parent);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        const auto corners = rect->GetWorldCorners();
        const Rect placed = Rect::FromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
        EXPECT_EQ(placed, c.expected)
            << placed.x << ", " << placed.y << ", " << placed.width << ", " << placed.height;
        // Corners 1 and 2 are the two upper ones, which fixes the order of the corners.
        EXPECT_EQ(corners[1].y, corners[2].y);
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreTheSameRectangleSeenAnotherWay) {
    const Ref<RectTransform> parent = MakeRect();
    parent->SetSizeDelta({200, 100});
    const Ref<RectTransform> rect = MakeRect(parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // The anchors span the whole parent, so offsets act as margins: 200 - 10 - 30 = 160 wide and
    // 100 - 20 - 5 = 75 high.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -5});
    EXPECT_EQ(rect->GetRect().Size(), Vector2(160, 75));
    EXPECT_EQ(rect->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), Vector2(-30, -5));

    // The parent's top is at 50, so an inset of 10 puts the upper edge at 40 and a height of 30
    // the lower one at 10.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    const auto corners = rect->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[1].y, 40);
    EXPECT_FLOAT_EQ(corners[0].y, 10);
    // Sets the final width, whatever the anchors span. Here they still cover 200, so the size
    // delta has to make up -150.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rect->GetRect().width, 50);

    rect->transform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(rect->LocalPosition(), Vector3(1, 2, 3));
    // Resizing the parent places the child anew, but must leave its depth alone.
    parent->SetSizeDelta({400, 100});
    EXPECT_EQ(rect->LocalPosition().z, 3);
}

TEST_F(RectTransformTest, ASizeChangeReachesComponentsAndStretchedChildrenOnly) {
    const Ref<RectTransform> parent = MakeRect();
    const Ref<SizeWatcher> parentWatcher = parent->sceneObject().AddComponent<SizeWatcher>();
    const Ref<RectTransform> stretched = MakeRect(parent);
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    // Attached after the anchors are set, so that setting them does not count as a change.
    const Ref<SizeWatcher> stretchedWatcher = stretched->sceneObject().AddComponent<SizeWatcher>();
    const Ref<RectTransform> fixed = MakeRect(parent);
    const Ref<SizeWatcher> fixedWatcher = fixed->sceneObject().AddComponent<SizeWatcher>();
    int events = 0;
    parent->SizeChanged += [&] { ++events; };

    parent->SetSizeDelta({300, 300});
    // Moving the parent does not change its size, so every count stays where the line before left
    // it.
    parent->SetAnchoredPosition({5, 5});
    EXPECT_EQ(parentWatcher->changes, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(stretchedWatcher->changes, 1);
    // Its anchors meet in one point, so its size does not depend on the parent's.
    EXPECT_EQ(fixedWatcher->changes, 0);
}

} // namespace
} // namespace Testing
