/*
 * Checks how a slot on a canvas rectangle scales and places 3D content inside its container. The
 * fixture's rectangle measures 200 x 100 at a world scale of 0.01, so its content has 2 x 1 world
 * units to fill. Tests add objects to the slot, let it fit them, then read the result back either
 * as the container's local transform or as the merged world bounds from GetBounds and calcuBounds.
 * The mode, layer mask and offsets are plain fields, so tests set them before the call that reads
 * them.
 */
#include "canvas/rect_transform.h"
#include "media/container_3d/container_3d.h"
#include "media/container_3d/container_3d_collider.h"
#include "physics/collider.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "scene/scene_object.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A 200 x 100 rectangle at (5, 6, 7) whose world scale is 0.01.
class Container3DTest : public EngineTest {
protected:
    Container3DTest() {
        const auto object = New<SceneObject>("Slot");
        object->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
        object->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        object->transform().SetPosition({5, 6, 7});
        slot = object->AddComponent<Container3D>();
        RunFrames();
    }

    static Ref<SceneObject> Cube(std::string name = "Cube") {
        const auto cube = New<SceneObject>(std::move(name));
        cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        cube->AddComponent<MeshRenderer>();
        return cube;
    }

    /// Within 32-bit rounding of a world scale of 0.01.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        // The tolerance is relative with a floor: an expected 200 allows 0.02, while an expected 0
        // still allows 0.0001.
        const auto tolerance = [](float value) { return std::max(1e-4f, std::abs(value) * 1e-4f); };
        EXPECT_NEAR(actual.x, expected.x, tolerance(expected.x));
        EXPECT_NEAR(actual.y, expected.y, tolerance(expected.y));
        EXPECT_NEAR(actual.z, expected.z, tolerance(expected.z));
    }

    // Merges the world bounds of the content the slot currently measures, so content it leaves out
    // cannot widen the result.
    Bounds Box() const {
        std::vector<Bounds> bounds;
        slot->GetBounds(bounds);
        return Container3D::calcuBounds(bounds);
    }

    Ref<Container3D> slot;
};

TEST_F(Container3DTest, ACubeFillsItsRectangleCentredOnThePivot) {
    const auto cube = Cube();
    cube->transform().SetPosition({50, 50, 50});
    slot->AddObject(cube);

    // The unit cube is stretched to the 200 x 100 rectangle. Its depth of 150 matches the mean of
    // the two sides, and at the world scale of 0.01 that becomes 2 x 1 x 1.5.
    ExpectNear(slot->container()->transform().LocalScale(), {200, 100, 150});
    ExpectNear(Box().size, {2, 1, 1.5f});
    ExpectNear(Box().center, {5, 6, 7});
    EXPECT_EQ(cube->transform().LocalPosition(), Vector3::Zero());

    // Fitting again must change nothing, although the content is by now already scaled by the
    // container; a fit that compounded would grow with each call.
    const Vector3 place = slot->container()->transform().LocalPosition();
    slot->UpdateContainer();
    ExpectNear(slot->container()->transform().LocalPosition(), place);
    ExpectNear(slot->container()->transform().LocalScale(), {200, 100, 150});

    slot->rectTransform().SetSizeDelta({100, 100});
    ExpectNear(Box().size, {1, 1, 1});
    // The centre moves from z 7 to 10: 2 from the fixed offset, plus 1 times a box that now
    // measures 1 on each side.
    slot->ZOffsetValue = 2;
    slot->ZOffsetRatio = 1;
    slot->UpdateContainer();
    ExpectNear(Box().center, {5, 6, 10});
}

TEST_F(Container3DTest, OnlyMeasuredContentCountsAndFlatContentLeavesTheContainer) {
    const auto flat = New<SceneObject>("Flat");
    flat->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
    flat->AddComponent<MeshRenderer>();
    slot->AddObject(flat);
    ExpectNear(Box().size, {2, 1, 0});

    const auto hidden = Cube("Hidden");
    hidden->SetLayer(5);
    // Bit 5 is cleared, so the object on layer 5 is parented to the container but not measured. At
    // x = 100 it would otherwise widen the box far beyond 2.
    slot->layerMask = ~(1 << 5);
    hidden->transform().SetPosition({100, 0, 0});
    slot->AddObject(hidden);
    ExpectNear(Box().size, {2, 1, 0});
    EXPECT_EQ(hidden->transform().Parent().Get(), &slot->container()->transform());

    slot->ClearObjects();
    RunFrames();
    EXPECT_FALSE(flat);
    EXPECT_FALSE(hidden);
    const auto sliver = Cube("Sliver");
    slot->AddObject(sliver);
    // A height of 0 gives no finite factor for filling the rectangle, so the container keeps the
    // scale it had.
    sliver->transform().SetLocalScale({1, 0, 1});
    const Vector3 scale = slot->container()->transform().LocalScale();
    slot->UpdateContainer();
    ExpectNear(slot->container()->transform().LocalScale(), scale);
}

TEST_F(Container3DTest, CollidersMeasureByModeAndMovedContentIsOnlyForgotten) {
    const auto boxed = Cube("Boxed");
    boxed->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    const auto marked = New<SceneObject>("Marked");
    marked->AddComponent<BoxCollider>()->SetSize({4, 1, 1});
    marked->AddComponent<Container3DCollider>();
    slot->alignMode = Container3D::AlignMode::ByContainer3DCollider;
    slot->AddObject(boxed);
    slot->AddObject(marked);
    RunFrames();
    std::vector<Bounds> bounds;
    slot->GetBounds(bounds);
    ASSERT_EQ(bounds.size(), 1u) << "only the marked collider";
    const float markedWidth = bounds[0].size.x;
    slot->alignMode = Container3D::AlignMode::ByCollider;
    // The same vector is passed again and ends with 2 entries, not 3, so GetBounds replaces what
    // the vector held.
    slot->GetBounds(bounds);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_NEAR(bounds[0].size.x * 2, markedWidth, 1e-3f) << "the boxed collider is half as wide";

    // Content that has been moved out of the container survives ClearObjects; what is still inside
    // is destroyed.
    boxed->transform().SetParent(nullptr);
    slot->ClearObjects();
    RunFrames();
    EXPECT_TRUE(boxed);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(slot->contents.empty());
}

} // namespace
} // namespace Testing
