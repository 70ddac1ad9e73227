/*
 * Builds small trees of rectangles under a fixed panel, lets layout groups or a size fitter
 * arrange them and checks the resulting places. The first two tests force a rebuild and read
 * positions straight afterwards; the last one relies on the frame to do the layout. Positions are
 * compared in a space that starts at the panel's lower left corner, so y grows upwards and the
 * first row has the largest y.
 */
#include "canvas/content_size_fitter.h"
#include "canvas/layout_group.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "render/drawing_fixture.h"

namespace Testing {
namespace {

using namespace Engine;

// Gives each test a fresh 200 by 100 panel on an overlay canvas. The canvas has to be made first,
// since the panel is created under it.
class LayoutTest : public DrawingTest {
protected:
    LayoutTest() {
        canvas = MakeOverlay();
        panel = New<SceneObject>("Panel", canvas->transform())->AddComponent<RectTransform>();
        panel->SetSizeDelta({200, 100});
    }

    // With the default flexible width of -1 the child takes no share of the spare room, as the row
    // test shows.
    Ref<RectTransform> AddChild(float preferredWidth, float preferredHeight, float flexibleWidth = -1) {
        auto object = New<SceneObject>("Child", *panel);
        auto rect = object->AddComponent<RectTransform>();
        auto element = object->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(preferredHeight);
        element->SetFlexibleWidth(flexibleWidth);
        return rect;
    }

    /// The child's lower left corner and size in the panel's space, which runs from its own lower left.
    static Rect Placed(const RectTransform& child, const RectTransform& parent) {
        const auto corners = child.GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right. The panel's local origin is its
        // pivot, so its own lower left is subtracted: with own.x at -100, a corner at -90 ends up
        // at 10.
        const Vector3 low = parent.InverseTransformPoint(corners[0]);
        const Vector3 high = parent.InverseTransformPoint(corners[2]);
        const Rect own = parent.GetRect();
        return {low.x - own.x, low.y - own.y, high.x - low.x, high.y - low.y};
    }

    Ref<Canvas> canvas;
    Ref<RectTransform> panel;
};

TEST_F(LayoutTest, ARowPlacesChildrenWithPaddingSpacingAndFlexibleShares) {
    auto group = panel->sceneObject().AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(4);
    // Without this, children that are not flexible would be given spare room too and the sums
    // below would not hold.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    const auto first = AddChild(30, 20);
    const auto second = AddChild(40, 50, 1);
    const auto third = AddChild(20, 20);
    std::vector<Ref<RectTransform>> reapplied;
    // Kept in a variable so that the same handler can be removed again. The event is static and
    // the handler refers to a local list, so it must not stay behind.
    const RectTransform::ReapplyDrivenProperties note = [&](Ref<RectTransform> rect) {
        reapplied.push_back(rect);
    };
    RectTransform::reapplyDrivenProperties += note;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    RectTransform::reapplyDrivenProperties -= note;
    EXPECT_THAT(reapplied, testing::ElementsAre(panel));

    // 180 inside the padding, 98 of it spoken for, and the 82 left over go to the flexible child.
    EXPECT_EQ(Placed(*first, *panel), Rect(10, 75, 30, 20));
    // x is 10 + 30 + 4 = 44 and the width 40 + 82 = 122. With 5 of padding at the top, y is 100 -
    // 5 - 50 = 45.
    EXPECT_EQ(Placed(*second, *panel), Rect(44, 45, 122, 50));
    EXPECT_EQ(Placed(*third, *panel), Rect(170, 75, 20, 20));
    // The sum uses the second child's preferred 40, not the 122 it was given.
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 30 + 4 + 40 + 4 + 20 + 10);
}

TEST_F(LayoutTest, AColumnAlignsAndAGridFillsRows) {
    auto column = panel->sceneObject().AddComponent<VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(TextAnchor::LowerCenter);
    const auto first = AddChild(50, 30);
    const auto second = AddChild(100, 20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // The children are 50 high together and sit at the bottom, the first above the second.
    // Centring gives x = (200 - 50) / 2 = 75 and (200 - 100) / 2 = 50.
    EXPECT_EQ(Placed(*first, *panel), Rect(75, 20, 50, 30));
    EXPECT_EQ(Placed(*second, *panel), Rect(50, 0, 100, 20));

    // Removed at once, so that two groups do not arrange the same children.
    DestroyImmediate(column);
    auto grid = panel->sceneObject().AddComponent<GridLayoutGroup>();
    // Columns start at 0, 70 and 140, and three cells fill the 200 exactly. The fourth child wraps
    // to y = 60 - 5 - 40 = 15. Cell size overrides the children's preferred sizes.
    grid->SetCellSize({60, 40});
    grid->SetSpacing({10, 5});
    const auto third = AddChild(1, 1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_EQ(Placed(*first, *panel), Rect(0, 60, 60, 40));
    EXPECT_EQ(Placed(*third, *panel), Rect(140, 60, 60, 40));
    const auto fourth = AddChild(1, 1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_EQ(Placed(*fourth, *panel), Rect(0, 15, 60, 40));
}

TEST_F(LayoutTest, AFitterSizesTextToItsPreferredSizeBeforeTheFrameDraws) {
    auto object = New<SceneObject>("Label", *panel);
    auto rect = object->AddComponent<RectTransform>();
    auto text = object->AddComponent<Text>();
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetText("Dice");
    auto fitter = object->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RunFrames(1);
    const Vector2 shortSize = rect->GetRect().Size();
    EXPECT_NEAR(shortSize.x, text->PreferredWidth(), 1e-3);
    EXPECT_GT(shortSize.y, 14);

    // Changing the text is enough to have it fitted again. The new string has 18 characters
    // against 4, so more than three times the width is a loose bound.
    text->SetText("Dice and more dice");
    RunFrames(1);
    EXPECT_GT(rect->GetRect().width, shortSize.x * 3);
}

} // namespace
} // namespace Testing
