/*
 * Renders blob shadows from straight above and checks the pixels where they should and should not
 * be. An orthographic camera looks down on a canvas laid flat on the ground, two dice rest on it,
 * and `ShadowCanvas` fills the canvas while frames run. `DrawFrame` then takes the picture that
 * the probes read, so it has to come after `RunFrames`.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "media/blob_shadows/shadow_canvas.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "scene/scene_object.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqLua::ShadowCanvas;

using ShadowDrawingTest = DrawingTest;

TEST_F(ShadowDrawingTest, ShadowsLieUnderTheirObjectsInOneDraw) {
    // Seen from above, a 4 x 4 patch of ground fills the view; the dice themselves are on a layer it leaves
    // out.
    const auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 10, 0});
    camera->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(Color::White());
    // Bit 0 alone is set, so dice on layer 8 are not drawn, yet they must still cast.
    camera->SetCullingMask(1);

    const auto ground = New<SceneObject>("Ground");
    ground->AddComponent<RectTransform>();
    const auto canvas = ground->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(camera);
    ground->transform().SetPosition({0, 0, 0});
    ground->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    const auto blob = New<SceneObject>("Blob", ground->transform());
    blob->AddComponent<RectTransform>();
    blob->AddComponent<Image>()->SetColor(Color::Black());
    // Inactive, so that the template itself leaves no black patch; the shadows made from it must
    // be shown all the same.
    blob->SetActive(false);
    const auto table = New<SceneObject>("Table");
    const auto opaque = New<Material>();
    opaque->SetRenderQueue(2000);
    for (const float x : {-1.0f, 1.0f}) {
        const auto die = New<SceneObject>("Die", table->transform());
        die->SetLayer(8);
        // At a scale of 0.5 the half height is 0.25, so the die stands exactly on the ground.
        die->transform().SetPosition({x, 0.25f, 0.5f});
        die->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        die->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        die->AddComponent<MeshRenderer>()->SetSharedMaterial(opaque);
    }
    const auto shadows = ground->AddComponent<ShadowCanvas>();
    shadows->target = table;
    shadows->shadowItemTemplate = blob->GetComponent<Image>();
    shadows->MakeShadowsDirty();
    RunFrames();

    // A die at x -1, z 0.5 lands on pixel ((-1 + 2) * 50, (0.5 + 2) * 50) = (50, 125). The probe
    // at (50, 75) is z -0.5, which a shadow mirrored front to back would darken.
    const auto shot = DrawFrame();
    // The view spans x from -2 to 2 left to right and z from -2 to 2 bottom to top, 50 pixels a unit.
    EXPECT_THAT(PixelAt(*shot, 50, 125), IsColor({0, 0, 0}));
    EXPECT_THAT(PixelAt(*shot, 150, 125), IsColor({0, 0, 0}));
    EXPECT_THAT(PixelAt(*shot, 100, 125), IsColor({255, 255, 255}));
    EXPECT_THAT(PixelAt(*shot, 50, 75), IsColor({255, 255, 255}));
    EXPECT_EQ(canvas->DrawCallCount(), 1);
}

} // namespace
} // namespace Testing
