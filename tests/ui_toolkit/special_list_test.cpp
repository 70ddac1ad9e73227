/*
 * Checks a carousel that places items on marker objects, moves them with a drag and, on release,
 * settles the nearest one in the middle. Drags are fed straight to the handler on the content, and
 * frames are run to let the settling finish. The markers give the position, depth and scale of
 * their slots; items beyond the last marker continue in a row at the same spacing. The middle item
 * is reported through a callback, which the fixture collects as pairs of index and object.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "support/engine_test.h"
#include "ui/base/game_object_list.h"
#include "ui/lists/list_item_behaviour.h"
#include "ui/lists/special_list.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using namespace ZqFrame::Item;

/// Five markers at x = -400 to 400, the middle one 100 deeper and at full size, the others at 0.8; a
/// middle item is reported by index.
class SpecialListTest : public EngineTest {
protected:
    // The carousel expects the content first and the markers second in the GameObjectList, which
    // is filled before the carousel is added. The order of the marker children is the order of the
    // slots.
    SpecialListTest() {
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        root = New<SceneObject>("Carousel");
        content = New<SceneObject>("Content");
        markers = New<SceneObject>("Markers");
        content->transform().SetParent(Ref<Transform>(&root->transform()));
        markers->transform().SetParent(Ref<Transform>(&root->transform()));
        for (int marker = 0; marker < 5; ++marker) {
            const Ref<SceneObject> slot = New<SceneObject>("Slot");
            slot->transform().SetParent(Ref<Transform>(&markers->transform()));
            const float x = -400 + 200 * static_cast<float>(marker);
            slot->transform().SetLocalPosition({x, 10, marker == 2 ? -100.0f : 0.0f});
            const float scale = marker == 2 ? 1.0f : 0.8f;
            slot->transform().SetLocalScale({scale, scale, scale});
        }
        root->AddComponent<GameObjectList>()->GameObjectLst = {content, markers};
        carousel = root->AddComponent<SpecialList>();
        carousel->StopMiddleCallBack = [this](int index, Ref<SceneObject> item) {
            stopped.emplace_back(index, item);
        };
    }

    void MakeItems(int count) {
        for (int item = 0; item < count; ++item) {
            items.push_back(New<SceneObject>("Item"));
        }
        // Setting the items already reports the one in the middle, so the list is cleared to leave
        // only the stops that the test causes.
        carousel->SetItem(items, 0);
        stopped.clear();
    }

    /// The event outlives the call, as the event system's do: the cell keeps it.
    void Drag(float dx) {
        const auto data = New<PointerEventData>();
        data->delta = {dx, 0};
        // The fixture adds no such handler to the content; the one found here comes from the
        // carousel.
        content->GetComponent<ListItemBehaviour>()->OnDrag(*data);
    }

    void Release() {
        const auto data = New<PointerEventData>();
        content->GetComponent<ListItemBehaviour>()->OnEndDrag(*data);
    }

    Vector3 At(int item) const { return items[static_cast<std::size_t>(item)]->transform().LocalPosition(); }
    float ScaleOf(int item) const {
        return items[static_cast<std::size_t>(item)]->transform().LocalScale().x;
    }

    Ref<SceneObject> root;
    Ref<SceneObject> content;
    Ref<SceneObject> markers;
    Ref<SpecialList> carousel;
    std::vector<Ref<SceneObject>> items;
    std::vector<std::pair<int, Ref<SceneObject>>> stopped;
};

TEST_F(SpecialListTest, ItemsRestOnTheMarkersAndTheRestInARowAfterTheLast) {
    std::vector<Ref<SceneObject>> seven;
    for (int item = 0; item < 7; ++item) {
        seven.push_back(New<SceneObject>("Item"));
    }
    carousel->SetItem(seven, 0);
    items = seven;
    EXPECT_EQ(At(0), Vector3(-400, 10, 0));
    EXPECT_EQ(At(2), Vector3(0, 10, -100));
    EXPECT_FLOAT_EQ(ScaleOf(2), 1);
    EXPECT_FLOAT_EQ(ScaleOf(4), 0.8f);
    // The last marker is at 400 and the spacing is 200, so slots 5 and 6 lie at 600 and 800, with
    // the y and depth of the last marker.
    EXPECT_EQ(At(5), Vector3(600, 10, 0));
    EXPECT_EQ(At(6), Vector3(800, 10, 0));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, 2);
    EXPECT_EQ(stopped[0].second, seven[2]);
    EXPECT_EQ(&seven[6]->transform().Parent()->sceneObject(), content.Get());
}

TEST_F(SpecialListTest, ADraggedItemSwellsAndComesForwardNearTheMiddle) {
    MakeItems(5);
    Drag(100);
    // Item 2 is now at 100, half of the spacing of 200 away from the middle. Depth and scale are
    // therefore half-way between the two markers: -50 between -100 and 0, and 0.9 between 1 and
    // 0.8.
    EXPECT_FLOAT_EQ(At(2).z, -50);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.9f);
    EXPECT_FLOAT_EQ(At(3).x, 300);
    // The same line carried on to 300 would give a depth of +50, which is held at 0. The scale is
    // not held and falls on to 0.7.
    EXPECT_FLOAT_EQ(At(3).z, 0) << "never behind the canvas";
    EXPECT_FLOAT_EQ(ScaleOf(3), 0.7f);
    EXPECT_EQ(At(4), Vector3(500, 10, 0)) << "past the last marker it keeps its scale";
    EXPECT_FLOAT_EQ(ScaleOf(4), 0.8f);

    // Item 2 stays at the 100 of the first drag: with scrolling disabled, neither the drag nor the
    // release has an effect.
    carousel->DisableScroll();
    Drag(50);
    Release();
    RunFrames(5);
    EXPECT_FLOAT_EQ(At(2).x, 100);
    EXPECT_TRUE(stopped.empty());
}

TEST_F(SpecialListTest, AReleaseSettlesTheItemNearestTheMiddleAndItsNeighboursAround) {
    MakeItems(7);
    Drag(-110);
    // Item 2 is at -110 and item 3 at 90, so item 3 is the nearer one and the whole strip has -90
    // still to go.
    ASSERT_FLOAT_EQ(At(3).x, 90);
    Release();
    RunFrames(5);
    EXPECT_EQ(At(3), Vector3(0, 10, -100));
    EXPECT_EQ(At(2), Vector3(-200, 10, 0));
    EXPECT_EQ(At(1), Vector3(-400, 10, 0));
    // Item 3 takes marker 2, so item 1 takes marker 0 and nothing is left for item 0. It moves by
    // the same distance instead, from -510 to -600.
    EXPECT_EQ(At(0), Vector3(-600, 10, 0)) << "shifted by -90 with no marker left";
    EXPECT_EQ(At(4), Vector3(200, 10, 0));
    EXPECT_EQ(At(5), Vector3(400, 10, 0));
    EXPECT_EQ(At(6), Vector3(600, 10, 0));
    EXPECT_FLOAT_EQ(ScaleOf(3), 1);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, 3);
    EXPECT_EQ(stopped[0].second, items[3]);
}

TEST_F(SpecialListTest, AReleaseExactlyHalfASpacingOffSettlesOnANeighbour) {
    MakeItems(7);
    // Items 2 and 3 are now at -100 and 100, equally far from the middle. The tie goes to the
    // lower index.
    Drag(-100);
    Release();
    RunFrames(5);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, 2) << "not the last item";
    EXPECT_EQ(At(2), Vector3(0, 10, -100));
}

TEST_F(SpecialListTest, AStripDraggedPastAnEndBringsItsEndItemToTheMiddle) {
    MakeItems(3);
    // The items start at -400, -200 and 0, so they end at 150, 350 and 550. Even the nearest is
    // more than half a spacing away, so the search for it must not stop at that distance.
    Drag(550);
    Release();
    RunFrames(5);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, 0);
    EXPECT_EQ(At(0), Vector3(0, 10, -100));
    EXPECT_EQ(At(2), Vector3(400, 10, 0));

    stopped.clear();
    // From 0, 200 and 400 the strip goes to -1000, -800 and -600. Item 2 is the nearest and comes
    // back by 600.
    Drag(-1000);
    Release();
    RunFrames(5);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, 2);
    EXPECT_EQ(At(2), Vector3(0, 10, -100));
    EXPECT_EQ(At(0), Vector3(-400, 10, 0));
}

TEST_F(SpecialListTest, MarkersOnTopOfEachOtherGiveFlatDepthAndScaleNotEndlessOnes) {
    // The middle marker now shares its x with the one before it, so the spacing is zero. Dividing
    // by it would give infinite or undefined depth and scale.
    markers->transform().GetChild(2).SetLocalPosition({-200, 10, -100});
    MakeItems(3);
    Drag(50);
    EXPECT_FLOAT_EQ(At(1).z, -100) << "the depth of the middle, unchanged by the distance";
    EXPECT_FLOAT_EQ(ScaleOf(1), 1);
}

TEST_F(SpecialListTest, TwoMarkersAreTooFewToPlaceAnything) {
    const Ref<SceneObject> other = New<SceneObject>("Other");
    const Ref<SceneObject> otherContent = New<SceneObject>("Content");
    const Ref<SceneObject> otherMarkers = New<SceneObject>("Markers");
    for (int marker = 0; marker < 2; ++marker) {
        New<SceneObject>("Slot")->transform().SetParent(Ref<Transform>(&otherMarkers->transform()));
    }
    other->AddComponent<GameObjectList>()->GameObjectLst = {otherContent, otherMarkers};
    const Ref<SpecialList> small = other->AddComponent<SpecialList>();
    const Ref<SceneObject> item = New<SceneObject>("Item");
    small->SetItem({item}, 0);
    // A middle needs neighbours on both sides. With fewer markers the call does nothing: the item
    // is not even put under the content, and no error is thrown.
    EXPECT_EQ(item->transform().Parent(), nullptr);
}

TEST_F(SpecialListTest, ANegativeOffsetIsRefusedAndAHugeOnePlacesItemsFarRight) {
    const Ref<SceneObject> item = New<SceneObject>("Item");
    EXPECT_THROW(carousel->SetItem({item}, -1), ArgumentError);
    // The offset is checked before anything is changed, so a refused item keeps having no parent.
    EXPECT_EQ(item->transform().Parent(), nullptr);

    items = {New<SceneObject>("Item"), New<SceneObject>("Item")};
    // Slot numbers are offset plus index. The second item's sum goes past the int range, so it has
    // to be formed in a wider type; a wrapped one would be negative.
    carousel->SetItem(items, std::numeric_limits<int>::max());
    EXPECT_GT(At(0).x, 1e9f);
    EXPECT_GT(At(1).x, 1e9f) << "the second item's slot is past the largest int, not wrapped round";
}

} // namespace
} // namespace Testing
