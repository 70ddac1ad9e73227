/*
 * Checks that effect meshes under a canvas are clipped to a rectangle and that sorting settings
 * reach renderers and canvases. The fixture loads the clipping shader and sets up a camera whose
 * view the canvas fills; `Effect` adds a quad larger than that view, so whatever is missing from
 * the picture was clipped. The tests build their objects switched off, add effects and components,
 * and only then switch them on, so that the components start with everything in place. Results are
 * read from drawn pixels, from the `_ClipRect` vector of the materials or from the sorting values.
 */
#include "bundle/resources.h"
#include "canvas/canvas.h"
#include "render/drawing_fixture.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/shader.h"
#include "render/sorting_layer.h"
#include "ui/effects/mask_ex.h"
#include "ui/effects/rect_mask2d_ex.h"
#include "ui/effects/set_clip_rect.h"
#include "ui/effects/set_sorting_layer.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqPlugins;

/// A canvas drawn by an orthographic camera over a black screen; effects are quads with the clipping
/// effect shader.
class MasksTest : public DrawingTest {
protected:
    MasksTest() {
        // The content has to be packed before the shader is loaded from it below.
        Pack({}, {SourceFolder() / "content/base"});
        camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->SetOrthographic(true);
        // An orthographic size of 1 is half the view's height, so the view runs from -1 to 1, the
        // numbers that the clip rectangles below are given in.
        camera->SetOrthographicSize(1);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        canvas = MakeOverlay();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(5);
        clipping = Resources::Load<Shader>("Effect_Mid/Alpha Blend Clip");
        // The canvas is fitted to its camera's view when it first draws.
        RunFrames();
    }

    /// A green quad that covers the whole view, below the parent.
    Ref<MeshRenderer> Effect(Transform& parent, const Ref<Shader>& shader) {
        const auto object = New<SceneObject>("Effect", parent);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
        const auto renderer = object->AddComponent<MeshRenderer>();
        // Each effect gets a material of its own, so a clip written to one does not show up in
        // another.
        const auto material = New<Material>(shader);
        material->SetColor(Color::Green());
        renderer->SetSharedMaterial(material);
        object->transform().SetPosition({0, 0, -1});
        // The canvas is scaled down to a view 2 world units high, so the quad needs a large local
        // scale to cover it.
        object->transform().SetLocalScale({1000, 1000, 1});
        return renderer;
    }

    Ref<Camera> camera;
    Ref<Canvas> canvas;
    Ref<Shader> clipping;
};

TEST_F(MasksTest, AnEffectMeshIsCutAtTheMasksEdge) {
    ASSERT_TRUE(clipping);
    const Ref<RectTransform> frame = MakeRect(canvas->transform(), {0, 0}, {100, 200}, "Frame");
    frame->sceneObject().SetActive(false);
    frame->sceneObject().AddComponent<RectMask2dEx>();
    const Ref<MeshRenderer> effect = Effect(*frame, clipping);
    // Taken while the frame is still off, before the mask can give the renderer its own copy.
    const Ref<Material> shared = effect->SharedMaterial();
    frame->sceneObject().SetActive(true);
    const Ref<Texture2D> shot = DrawFrame();
    // The mask ends at x 100: 50 is well inside, 98 and 102 lie two pixels either side of the
    // edge, and 150 is well outside.
    EXPECT_THAT(PixelAt(*shot, 50, 100), IsColor({0, 255, 0}));
    EXPECT_THAT(PixelAt(*shot, 98, 100), IsColor({0, 255, 0}));
    EXPECT_THAT(PixelAt(*shot, 102, 100), IsColor({0, 0, 0})) << "cut at the mask's right edge";
    EXPECT_THAT(PixelAt(*shot, 150, 100), IsColor({0, 0, 0}));
    EXPECT_NE(effect->SharedMaterial(), shared) << "while playing each renderer clips its own copy";
    // The original material keeps a zero vector, so others that use it are not clipped along.
    EXPECT_EQ(shared->GetVector("_ClipRect"), Vector4());

    frame->SetSizeDelta({50, 200});
    const Ref<Texture2D> narrower = DrawFrame();
    // 75 was inside the mask at width 100 and is outside at 50, while 25 is inside both.
    EXPECT_THAT(PixelAt(*narrower, 75, 100), IsColor({0, 0, 0})) << "a new size clips anew";
    EXPECT_THAT(PixelAt(*narrower, 25, 100), IsColor({0, 255, 0}));
}

TEST_F(MasksTest, OnlyMaterialsThatSayTheyClipAreTouchedAndWithoutACameraTheWholeViewShows) {
    // This second canvas has no camera, unlike the fixture's.
    const Ref<Canvas> overlay = MakeOverlay(1);
    const Ref<RectTransform> frame = MakeRect(overlay->transform(), {0, 0}, {100, 100}, "Frame");
    frame->sceneObject().SetActive(false);
    frame->sceneObject().AddComponent<Image>();
    frame->sceneObject().AddComponent<MaskEx>();
    const Ref<MeshRenderer> clipped = Effect(*frame, clipping);
    const Ref<MeshRenderer> plain = Effect(*frame, Shader::Find("Unlit/Color"));
    frame->sceneObject().SetActive(true);
    RunFrames();
    // The frame is only 100 by 100, yet the rectangle spans the whole view from -1 to 1.
    EXPECT_EQ(clipped->GetMaterial()->GetVector("_ClipRect"), Vector4(-1, -1, 1, 1));
    EXPECT_EQ(plain->SharedMaterial()->GetVector("_ClipRect"), Vector4()) << "no clipping tag";
}

TEST_F(MasksTest, AFreeClipRectangleWritesTheSharedMaterials) {
    const Ref<RectTransform> frame = MakeRect(canvas->transform(), {0, 0}, {100, 100}, "Frame");
    frame->sceneObject().SetActive(false);
    const Ref<SetClipRect> clipper = frame->sceneObject().AddComponent<SetClipRect>();
    const Ref<MeshRenderer> effect = Effect(*frame, clipping);
    const Ref<MeshRenderer> other = Effect(*frame, clipping);
    frame->sceneObject().SetActive(true);
    RunFrames();
    // The corners come out of float transforms, so they are compared within a tolerance.
    const auto expectClip = [](const Ref<MeshRenderer>& renderer, Vector4 expected, const char* what) {
        const Vector4 clip = renderer->SharedMaterial()->GetVector("_ClipRect");
        EXPECT_NEAR(clip.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(clip.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(clip.z, expected.z, 1e-4) << what;
        EXPECT_NEAR(clip.w, expected.w, 1e-4) << what;
    };
    // The frame covers half the view on each axis, so it runs from the edge at -1 to the centre at
    // 0.
    expectClip(effect, {-1, -1, 0, 0}, "the lower left quarter of the view");

    // Seen in perspective, the rectangle is scaled by the canvas's distance, and only the renderers among
    // the given components are written.
    camera->SetOrthographic(false);
    // Lets the canvas adapt to the changed projection before the rectangle is computed again.
    RunFrames();
    const Ref<Image> notARenderer = frame->sceneObject().AddComponent<Image>();
    clipper->SetRectInChildren(std::vector<Ref<Component>>{notARenderer, other});
    // The plane distance is 5, so -1 becomes -5 and 0 stays 0.
    expectClip(other, {-5, -5, 0, 0}, "the given renderer");
    // Still the earlier value, so the frame that ran after the switch to perspective did not
    // rewrite it either.
    expectClip(effect, {-1, -1, 0, 0}, "a renderer that was not given");
}

TEST_F(MasksTest, SortingAddsItsOrderAgainAtEveryCallWhenAskedTo) {
    // The layer has to exist before it is set by name.
    SortingLayer::Add("Effects");
    const Ref<SceneObject> root = New<SceneObject>("Root");
    // Kept off until the fields are set, so that switching it on already applies them.
    root->SetActive(false);
    const Ref<MeshRenderer> renderer = Effect(root->transform(), clipping);
    const Ref<Canvas> inner = New<SceneObject>("Inner", root->transform())->AddComponent<Canvas>();
    const Ref<SetSortingLayer> sorting = root->AddComponent<SetSortingLayer>();
    sorting->sortingLayerName = "Effects";
    sorting->orderInLayer = 5;
    sorting->addOrderTo = true;
    sorting->setCanvas = true;
    root->SetActive(true);
    RunFrames();
    sorting->SetOrder();
    // Switching on added 5 to the initial 0, and the call to `SetOrder` added 5 again.
    EXPECT_EQ(renderer->SortingOrder(), 10);
    EXPECT_EQ(renderer->SortingLayerName(), "Effects");
    EXPECT_EQ(inner->SortingLayerName(), "Effects");
    EXPECT_EQ(inner->SortingOrder(), 10);
    sorting->addOrderTo = false;
    // Without adding, the order replaces the 10 and does not become 13.
    sorting->ResetOrder(3);
    EXPECT_EQ(renderer->SortingOrder(), 3);
    sorting->addOrderTo = true;
    // Adding the largest int to 3 gives 2147483650, which wraps by 2^32 to -2147483646, the
    // smallest int plus 2.
    sorting->ResetOrder(std::numeric_limits<int>::max());
    EXPECT_EQ(renderer->SortingOrder(), std::numeric_limits<int>::min() + 2) << "an order past the top wraps";
}

} // namespace
} // namespace Testing
