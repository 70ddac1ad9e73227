/*
 * Checks how hit distances are cut to whole steps and how the canvas and collider raycasters fill
 * a result list. Both raycast tests build a small scene, run frames before casting, and then cast
 * at a single pointer position. The canvas test starts from a list that already holds an entry.
 * The collider test takes a plain raycaster on the same camera as its reference and passes the
 * plain distances through the quantizing function that the first test covers.
 */
#include "physics/collider.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "ui/input/hit_distance.h"
#include "ui/input/zq_graphic_raycaster.h"
#include "ui/input/zq_physics_raycaster.h"
#include "ui/input/zq_physics_sort_layer.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

using RaycasterTest = DrawingTest;

TEST_F(RaycasterTest, DistancesCountInWholeStepsOfATenThousandth) {
    struct Case {
        float distance;
        float steps;
    };
    constexpr float Huge = std::numeric_limits<float>::max();
    // As a float this limit rounds up to 2 to the power of 63, so the table compares with the
    // rounded value.
    constexpr auto Limit = static_cast<float>(std::numeric_limits<long long>::max());
    // The scaled distance is cut, not rounded: 12.34568 becomes 123456.8 and then 123456, and
    // 0.00009 becomes 0.9 and then 0. Distances too large for a long long stop at its limits on
    // either side, and NaN counts as 0.
    const Case cases[] = {{0, 0},
                          {12.34567f, 123456},
                          {12.34568f, 123456},
                          {0.00009f, 0},
                          {3.5f, 35000},
                          {Huge, Limit},
                          {std::numeric_limits<float>::infinity(), Limit},
                          {-Huge, -Limit},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuantizeHitDistance(c.distance), c.steps) << c.distance;
    }
}

TEST_F(RaycasterTest, CanvasHitsLoseTheirWorldPositionAndKeepEarlierEntries) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<ZqGraphicRaycaster> raycaster = canvas->sceneObject().AddComponent<ZqGraphicRaycaster>();
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::White());
    RunFrames();

    const auto pointer = New<PointerEventData>();
    pointer->position = {10, 10};
    // This distance has more digits than quantizing would keep, and its vectors are not zero, so a
    // raycaster that rewrote entries already in the list would be noticed.
    RaycastResult earlier;
    earlier.distance = 1.23456789f;
    earlier.worldPosition = {1, 2, 3};
    earlier.worldNormal = {0, 0, -1};
    earlier.displayIndex = 1;
    std::vector<RaycastResult> results{earlier};
    raycaster->Raycast(*pointer, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].distance, earlier.distance);
    EXPECT_EQ(results[0].worldPosition, earlier.worldPosition);
    EXPECT_EQ(results[0].worldNormal, earlier.worldNormal);
    EXPECT_EQ(results[0].displayIndex, 1);
    EXPECT_EQ(results[1].gameObject.Get(), &image->sceneObject());
    EXPECT_EQ(results[1].distance, 0);
    EXPECT_EQ(results[1].worldPosition, Vector3());
    EXPECT_EQ(results[1].worldNormal, Vector3()) << "the engine's hit faces the camera";
    EXPECT_EQ(results[1].module.Get(), raycaster.Get());
}

TEST_F(RaycasterTest, ColliderHitsTakeTheLayerAndOrderOfTheirOwnMarker) {
    const auto eye = New<SceneObject>("Eye");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    const Ref<PhysicsRaycaster> plain = eye->AddComponent<PhysicsRaycaster>();
    // Both raycasters share one camera, so they cast the same ray and their hits can be compared
    // index by index.
    const Ref<ZqPhysicsRaycaster> ranked = eye->AddComponent<ZqPhysicsRaycaster>();
    const auto marked = New<SceneObject>("Marked");
    marked->transform().SetPosition({0, 0, 3.123456f});
    marked->AddComponent<BoxCollider>();
    const Ref<ZqPlugins::ZqPhysicsSortLayer> layer = marked->AddComponent<ZqPlugins::ZqPhysicsSortLayer>();
    layer->sortingLayer = 2;
    layer->sortingOrder = 5;
    const auto bare = New<SceneObject>("Bare");
    bare->AddComponent<BoxCollider>();
    // This marker belongs to a child without a collider. The parent's hit must still carry 2 and 5
    // from the marker beside its own collider.
    New<SceneObject>("Child", marked->transform())->AddComponent<ZqPlugins::ZqPhysicsSortLayer>();
    RunFrames();

    const auto pointer = New<PointerEventData>();
    pointer->position = {Size / 2.0f, Size / 2.0f};
    std::vector<RaycastResult> expected;
    plain->Raycast(*pointer, expected);
    std::vector<RaycastResult> results;
    ranked->Raycast(*pointer, results);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(expected.size(), 2u);
    for (std::size_t index = 0; index < results.size(); ++index) {
        EXPECT_EQ(results[index].gameObject.Get(), expected[index].gameObject.Get());
        EXPECT_EQ(results[index].distance, QuantizeHitDistance(expected[index].distance));
        EXPECT_EQ(results[index].worldPosition, expected[index].worldPosition);
        EXPECT_EQ(results[index].worldNormal, Vector3(0, 0, -1)) << "the face that the eye looks at";
        EXPECT_EQ(results[index].depth, 0);
    }
    // The nearer box comes first: from z -10 the bare one at 0 lies before the marked one at about
    // 3.12. A higher sorting layer does not reorder this list, and a hit without a marker gets 0
    // for both values.
    EXPECT_EQ(results[0].gameObject.Get(), bare.Get());
    EXPECT_EQ(std::tuple(results[0].sortingLayer, results[0].sortingOrder), std::tuple(0, 0));
    EXPECT_EQ(std::tuple(results[1].sortingLayer, results[1].sortingOrder), std::tuple(2, 5));
}

} // namespace
} // namespace Testing
