/*
 * Puts cubes on a table over a world-space canvas and checks which of them get a blob shadow, how
 * large it is and when it is refreshed. The tests trigger an update, then read `boundsList` for
 * the merged footprints and `shadowItems` for the pooled images. `UpdateByMenu` updates at once,
 * while `MakeShadowsDirty` and `StartUpdateShadows` leave the work to a later frame, so tests that
 * use those run frames before they look.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "media/blob_shadows/shadow_canvas.h"
#include "render/material.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "scene/scene_object.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqLua::ShadowCanvas;

/// A world-space canvas on the ground at height 0 with a half-transparent template shadow, and a table of
/// opaque cubes to shade.
class ShadowCanvasTest : public EngineTest {
protected:
    ShadowCanvasTest() {
        const auto ground = New<SceneObject>("Ground");
        ground->AddComponent<RectTransform>();
        ground->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        ground->transform().SetPosition({0, 0, 0});
        const auto blob = New<SceneObject>("Blob", ground->transform());
        blob->AddComponent<RectTransform>();
        blob->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
        table = New<SceneObject>("Table");
        shadows = ground->AddComponent<ShadowCanvas>();
        shadows->target = table;
        opaque->SetRenderQueue(2000);
    }

    // `bottomCentre` is where the cube touches the ground: the unit mesh is centred on its origin,
    // so the object sits 0.5 higher. A null `material` falls back to the opaque one.
    Ref<SceneObject> Cube(Vector3 bottomCentre, Ref<Material> material = nullptr) {
        const auto cube = New<SceneObject>("Cube", table->transform());
        cube->transform().SetPosition(bottomCentre + Vector3{0, 0.5f, 0});
        cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material ? material : opaque);
        return cube;
    }

    /// The active shadow images.
    std::vector<Ref<Image>> Shown() const {
        std::vector<Ref<Image>> shown;
        // The pool keeps images it has hidden, so its size does not tell how many shadows are
        // visible; the active flag does.
        for (const auto& item : shadows->shadowItems) {
            const Ref<Image> image = item;
            if (image && image->sceneObject().ActiveSelf()) {
                shown.push_back(image);
            }
        }
        return shown;
    }

    Ref<SceneObject> table;
    Ref<ShadowCanvas> shadows;
    Ref<Material> opaque = New<Material>();
};

TEST_F(ShadowCanvasTest, OverlappingObjectsShareAShadowSizedToTheirFootprint) {
    Cube({0, 0, 0});
    Cube({0.5f, 0, 0});
    Cube({3, 0, 0});
    shadows->MakeShadowsDirty();
    RunFrames();

    ASSERT_EQ(shadows->boundsList.size(), 2u);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0]->transform().Position().x, 3, 1e-4f) << "the larger ordering value first";
    // The cubes at x 0 and 0.5 together cover -0.5 to 1, a width of 1.5 centred on 0.25, and the
    // expected size adds 0.021 to both sides. The rect is 1400 times the world size, which the
    // scale of 1/1400 cancels.
    EXPECT_NEAR(shown[1]->transform().Position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(shown[1]->transform().Position().y, 0, 1e-5f);
    EXPECT_NEAR(shown[1]->rectTransform().SizeDelta().x, 1400 * 1.521f, 1e-2f);
    EXPECT_NEAR(shown[1]->rectTransform().SizeDelta().y, 1400 * 1.021f, 1e-2f);
    EXPECT_NEAR(shown[1]->transform().LocalScale().x, 1.0f / 1400, 1e-8f);
    EXPECT_EQ(shown[1]->GetColor().a, 0.5f);
    EXPECT_FALSE(shadows->needUpdateShadows);
}

TEST_F(ShadowCanvasTest, OnlyGroundedOpaqueRenderersCastAndFlatOnesStandAlone) {
    // The casting material has queue 2000. These two lie above and below it, and both of their
    // cubes must drop out; the opaque cube raised by 0.01 drops out for its height alone.
    const auto glass = New<Material>();
    glass->SetRenderQueue(3000);
    const auto sky = New<Material>();
    sky->SetRenderQueue(1000);
    Cube({0, 0, 0}, glass);
    Cube({2, 0, 0}, sky);
    Cube({4, 0.01f, 0});
    Cube({6, 0, 0});
    const auto mat = New<SceneObject>("Mat", table->transform());
    mat->transform().SetPosition({6, 0, 0});
    mat->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    mat->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
    mat->AddComponent<MeshRenderer>()->SetSharedMaterial(opaque);
    shadows->UpdateByMenu();

    ASSERT_EQ(shadows->boundsList.size(), 2u) << "the cube on the right and, apart, the flat mat under it";
    EXPECT_NEAR(shadows->boundsList[0].size.y, 1, 1e-4f);
    EXPECT_NEAR(shadows->boundsList[1].size.y, 0, 1e-4f);
}

TEST_F(ShadowCanvasTest, ThePoolHidesWhatIsNotNeededAndReusesIt) {
    std::vector<Ref<SceneObject>> cubes;
    for (int i = 0; i < 5; ++i) {
        cubes.push_back(Cube({static_cast<float>(3 * i), 0, 0}));
    }
    shadows->UpdateByMenu();
    ASSERT_EQ(Shown().size(), 5u);
    const Ref<Image> fourth = shadows->shadowItems[3];

    // Three cubes need three images, so the item at index 3 is hidden, not destroyed. Bringing one
    // cube back must switch that same image on, without adding a sixth.
    cubes[0]->SetActive(false);
    cubes[1]->SetActive(false);
    shadows->UpdateByMenu();
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(shadows->shadowItems.size(), 5u);
    EXPECT_FALSE(fourth->sceneObject().ActiveSelf());

    cubes[0]->SetActive(true);
    shadows->UpdateByMenu();
    EXPECT_EQ(Shown().size(), 4u);
    EXPECT_EQ(shadows->shadowItems.size(), 5u);
    EXPECT_TRUE(fourth->sceneObject().ActiveSelf());
}

TEST_F(ShadowCanvasTest, AMarkingRoutineUpdatesForItsDurationOnly) {
    // The frame counts depend on the fixture's time step: 17 frames have to pass the half second,
    // and 77 the full two seconds, before the second cube is added.
    shadows->StartUpdateShadows(2, 0.5f);
    EXPECT_TRUE(shadows->needUpdateShadows) << "marked at once";
    RunFrames();
    Cube({0, 0, 0});
    RunFrames(16);
    EXPECT_EQ(shadows->boundsList.size(), 1u) << "marked again half a second later";

    RunFrames(60);
    Cube({3, 0, 0});
    RunFrames(30);
    EXPECT_EQ(shadows->boundsList.size(), 1u) << "two seconds have passed";

    shadows->StartUpdateShadows(-1, 0);
    RunFrames(2);
    EXPECT_EQ(shadows->boundsList.size(), 2u);
    shadows->StopUpdateShadows();
}

} // namespace
} // namespace Testing
