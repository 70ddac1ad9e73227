/*
 * Draws a real stage through the fixture's camera and reads pixels back to check how blurred
 * backgrounds are captured, shown, shared between pop-ups and released. The fixture brings up the
 * asset service, then the shader service, then the stage and the pop-up stack, and waits for each
 * asynchronous step, so a test starts with the blur object ready. The first tests go through the
 * stack and its dialogs, while the later ones put a blur component on an object of their own and
 * borrow the stack's root, shader or camera. Stage colours change between captures, so that a
 * still tells when it was taken.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "assets/service/asset_service.h"
#include "assets/shaders/shader_manager.h"
#include "canvas/canvas.h"
#include "canvas/canvas_scaler.h"
#include "canvas/graphic_raycaster.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "input/event_system.h"
#include "media/camera/zq_camera_manager.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "render/render_texture.h"
#include "ui/popups/blur_back_ground_util.h"
#include "ui/popups/blur_stage_background.h"
#include "ui/popups/pop_manager.h"
#include "ui/popups/rect_blur.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

constexpr const char* DialogBundle = "prefab/common/dialog_confirm_cancel_ui.vexpak";
constexpr const char* DialogName = "Dialog_Confirm_Cancel_UI";
const Color32 Red = {255, 0, 0, 255};
const Color32 Green = {0, 255, 0, 255};

/// A stage drawn by one camera, red on the left half and green on the right, under a pop-up root of the
/// same camera laid out for a 720-unit-wide design, so that a dialog covers the middle and leaves the edges;
/// the package is the framework's own content, with its blur template and blur shader.
class BlurBackgroundTest : public DrawingTest {
protected:
    // The order matters: the shader service starts once the asset service has finished, and the
    // stack is initialised last. Each routine is stepped to its end here because loading takes
    // frames.
    BlurBackgroundTest() {
        Pack({}, {SourceFolder() / "content/base"});
        const Ref<AssetService> assets = Spawn<AssetService>("Assets");
        const RoutineHandle start = assets->StartRoutine(assets->Initialize());
        EXPECT_TRUE(RunUntil([&] { return start->IsDone(); }));
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        // As at start-up, the shader service holds the shader bundle before any pop-up stack blurs.
        const Ref<ShaderManager> shaders = Spawn<ShaderManager>("Shaders");
        const RoutineHandle shadersStart = shaders->StartRoutine(shaders->Initialize());
        EXPECT_TRUE(RunUntil([&] { return shadersStart->IsDone(); }));

        camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0, 0, 0, 1});
        const Ref<Canvas> stageCanvas = MakeCanvas("UIList", 0);
        left = MakeImage(stageCanvas->transform(), {0, 0}, {Size / 2, Size}, Red.ToColor());
        MakeImage(stageCanvas->transform(), {Size / 2, 0}, {Size / 2, Size}, Green.ToColor());
        const Ref<Canvas> popCanvas = MakeCanvas("PopList", 10);
        const Ref<CanvasScaler> scaler = popCanvas->sceneObject().AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        popCanvas->sceneObject().AddComponent<GraphicRaycaster>();
        New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
        // Initialize returns before the blur object has to exist, so the next line steps frames
        // until it does. The tests use BlurBG() and blur() without checking them for null.
        stack->Initialize(Ref<Transform>(popCanvas->transform()));
        EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(stack->BlurBG()); }));
    }

    // MakeOverlay gives a canvas that needs no camera; the switch to camera space makes the
    // fixture's camera draw it. The stage uses order 0 and the pop-up root order 10, so pop-ups
    // lie over the stage.
    Ref<Canvas> MakeCanvas(const std::string& name, int order) const {
        const Ref<Canvas> canvas = MakeOverlay(order);
        canvas->sceneObject().SetName(name);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        return canvas;
    }

    // The blur choice is made before show. The layout comes back before its template has loaded,
    // so callers wait for IsInited() before they use layoutObject.
    Ref<PopLayout> Open(bool blurred = true) {
        const Ref<PopLayout> layout = New<PopLayout>(DialogBundle, DialogName, "", false, false);
        layout->SetisBlurBackGround(blurred);
        layout->show(stack);
        return layout;
    }

    // Reads the stack's still at fractions of its size, where x and y must lie in 0 to 1. Scaling
    // by the size less one keeps 1 on the last pixel: in a still 100 wide, x = 0.5 gives 49.5, cut
    // to column 49, and x = 1 gives column 99. The row times the width plus the column is the
    // index.
    Color32 Still(float x, float y) const {
        const Ref<Texture2D>& still = stack->blur()->RawTexture();
        return still->Pixels()[static_cast<std::size_t>(y * static_cast<float>(still->Height() - 1)) *
                                   static_cast<std::size_t>(still->Width()) +
                               static_cast<std::size_t>(x * static_cast<float>(still->Width() - 1))];
    }

    Ref<Camera> camera;
    Ref<Image> left;
    // Created before the constructor body runs, which then gives it its root.
    Ref<PopManager> stack = New<PopManager>();
};

TEST_F(BlurBackgroundTest, ABlurredPopUpShowsTheStageBlurredBeneathItCapturedOnce) {
    const Ref<PopLayout> dialog = Open();
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    RunFrames(2);
    const Ref<SceneObject> blur = stack->BlurBG();
    ASSERT_TRUE(blur->ActiveSelf());
    // Siblings draw in index order, so the lower index puts the blur beneath the dialog.
    EXPECT_LT(blur->transform().GetSiblingIndex(), dialog->layoutObject->transform().GetSiblingIndex());
    EXPECT_EQ(blur->GetComponent<RawImage>()->GetTexture().Get(), stack->blur()->RawTexture().Get());

    // The still is half the screen's size; the stage is there, and not the dialog over its middle.
    EXPECT_EQ(stack->blur()->RawTexture()->Width(), Size / 2);
    // The samples at 0.05 and 0.95 are far from the seam, so blurring leaves them pure. The one at
    // 0.3 lies under the dialog and would differ from red if the dialog were in the capture.
    EXPECT_THAT(Still(0.05f, 0.5f), IsColor(Red));
    EXPECT_THAT(Still(0.95f, 0.5f), IsColor(Green));
    EXPECT_THAT(Still(0.3f, 0.5f), IsColor(Red)) << "the dialog is not captured";
    EXPECT_TRUE(stack->blur()->blurShader) << "the blur shader comes from its bundle";
    const Color32 seam = Still(0.5f, 0.5f);
    // An unblurred edge would give pure red (255, 0) or pure green (0, 255) here. Requiring both
    // channels above 40, and red below 215, passes only for a mixture.
    EXPECT_GT(seam.r, 40) << "red and green mix across the seam";
    EXPECT_GT(seam.g, 40);
    EXPECT_LT(seam.r, 215);

    // The shown pixels blend the seam too, darkened by the tint.
    const Ref<Texture2D> shot = DrawFrame();
    // The column is the seam, and row 20 is near the edge, clear of the dialog in the middle.
    const Color32 shown = PixelAt(*shot, Size / 2, 20);
    EXPECT_GT(shown.r, 20);
    EXPECT_GT(shown.g, 20);

    // Blue would reach the left of the still within these frames if the stage were captured again.
    left->SetColor({0, 0, 1, 1});
    RunFrames(3);
    EXPECT_THAT(Still(0.05f, 0.5f), IsColor(Red)) << "nothing captures again while the pop-up stays";
}

TEST_F(BlurBackgroundTest, ClosingTheTopBlurredPopUpCapturesForTheOneBelowAndTheLastHidesTheBlur) {
    const Ref<PopLayout> first = Open();
    ASSERT_TRUE(RunUntil([&] { return first->IsInited(); }));
    // The stage changes between the two openings, so blue in the still can only come from the
    // second capture.
    left->SetColor({0, 0, 1, 1});
    const Ref<PopLayout> second = Open();
    ASSERT_TRUE(RunUntil([&] { return second->IsInited(); }));
    const Ref<SceneObject> blur = stack->BlurBG();
    // Both pop-ups share one blur object, which moves to the slot just below whichever blurred
    // pop-up is on top.
    EXPECT_EQ(blur->transform().GetSiblingIndex() + 1, second->layoutObject->transform().GetSiblingIndex())
        << "the blur sits directly below the newer one";
    EXPECT_GT(Still(0.03f, 0.5f).b, 150) << "the stage as it is now";

    // A click on the blur closes only the top pop-up; the capture for the first holds the stage again.
    left->SetColor(Red.ToColor());
    // The point is close to a corner, outside the dialog, so the blur itself receives the tap. Red
    // was restored first: a still left over from the second pop-up would be blue and fail the
    // colour check below.
    Tap({3, 3});
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_FALSE(first->IsDisposed());
    ASSERT_TRUE(blur->ActiveSelf());
    EXPECT_LT(blur->transform().GetSiblingIndex(), first->layoutObject->transform().GetSiblingIndex());
    EXPECT_THAT(Still(0.05f, 0.5f), IsColor(Red));

    first->Dispose();
    // The blur goes inactive within the Dispose call, with no frame in between, and lets go of its
    // texture as well.
    EXPECT_FALSE(blur->ActiveSelf());
    EXPECT_FALSE(blur->GetComponent<RawImage>()->GetTexture());
    RunFrames();
}

TEST_F(BlurBackgroundTest, APopUpWithoutBlurGetsItsOwnDarkMaskAndLeavesTheBlurHidden) {
    const Ref<PopLayout> dialog = Open(false);
    ASSERT_TRUE(RunUntil([&] { return dialog->IsInited(); }));
    EXPECT_FALSE(stack->BlurBG()->ActiveSelf());
    // The mask is an Image on the layout's own object, not on the shared blur object, so it
    // belongs to this pop-up alone.
    const Ref<Image> mask = dialog->layoutObject->GetComponent<Image>();
    ASSERT_TRUE(mask);
    EXPECT_FLOAT_EQ(mask->GetColor().a, 0.6f);
    RunFrames();
}

TEST_F(BlurBackgroundTest, AKeptCaptureRestoresTheFirstTextureAndTeardownDestroysTheMaterial) {
    const auto object = New<SceneObject>("Live", *stack->PopRoot());
    object->AddComponent<RectTransform>();
    const Ref<Texture2D> original = Texture2D::WhiteTexture();
    object->AddComponent<RawImage>()->SetTexture(original);
    const Ref<BlurBackground> blur = object->AddComponent<BlurBackground>();
    blur->Init();
    EXPECT_EQ(blur->blurSize, 2);
    EXPECT_EQ(blur->blurIterations, 4);
    blur->targetCameraObj = Weak<SceneObject>(&camera->sceneObject());

    // By the second call the display already shows the first capture. Were that remembered as the
    // texture to restore, UnBlur would put back a pooled texture instead of the white one.
    blur->Blur1();
    blur->Blur1();
    const Ref<RawImage> display = object->GetComponent<RawImage>();
    EXPECT_TRUE(display->GetTexture().As<RenderTexture>()) << "it shows the capture it keeps";
    blur->UnBlur();
    EXPECT_EQ(display->GetTexture().Get(), original.Get()) << "not a texture already back in the pool";

    const Ref<Material> material = blur->blurMaterial();
    ASSERT_TRUE(material);
    Destroy(object);
    RunFrames();
    // A Ref tests false once its object is destroyed, so this shows that the material went with
    // the component although a Ref to it is still held.
    EXPECT_FALSE(material);
}

TEST_F(BlurBackgroundTest, AStageStillHoldsOneBlurredCaptureOfItsCameraUntilItGoes) {
    const auto object = New<SceneObject>("Still", *stack->PopRoot());
    object->AddComponent<RectTransform>();
    object->AddComponent<RawImage>();
    const Ref<BlurStageBackground> blur = object->AddComponent<BlurStageBackground>();
    // The stack's blur has already loaded this shader from its bundle, so the component under test
    // needs no load of its own.
    blur->blurShader = stack->blur()->blurShader;
    blur->blurSize = 2;
    blur->Blur(camera);
    const Ref<Texture2D> still = object->GetComponent<RawImage>()->GetTexture().As<Texture2D>();
    ASSERT_TRUE(still) << "the display shows a still, not a pool texture";
    EXPECT_EQ(still->Width(), Size / 2);
    // Samples the middle row, with x as a fraction of the width from 0 to 1.
    const auto at = [&](float x) {
        return still->Pixels()[static_cast<std::size_t>(still->Height() / 2) *
                                   static_cast<std::size_t>(still->Width()) +
                               static_cast<std::size_t>(x * static_cast<float>(still->Width() - 1))];
    };
    EXPECT_THAT(at(0.1f), IsColor(Red));
    EXPECT_THAT(at(0.9f), IsColor(Green));
    EXPECT_EQ(blur->targetCameraObj.Lock().Get(), camera.Get());
    // The second capture is written into the same texture object, so repeated blurs do not pile up
    // stills.
    blur->Blur(camera);
    EXPECT_EQ(object->GetComponent<RawImage>()->GetTexture().Get(), still.Get())
        << "one still for every capture";

    const Ref<Material> material = blur->blurMaterial();
    ASSERT_TRUE(material);
    Destroy(object);
    RunFrames();
    EXPECT_FALSE(material);
    // The component owns the still as well as the material, and both end with it.
    EXPECT_FALSE(still);
}

TEST_F(BlurBackgroundTest, ALiveRectangleBlurShowsThePartOfTheStageUnderItself) {
    const Ref<RectTransform> rect = MakeRect(*stack->PopRoot(), {0, 0}, {0, 0}, "Frosted");
    // With zero size, the anchors alone set the rectangle: the right quarter of its parent. The
    // display must therefore show the part of the capture that starts at 0.75 and is 0.25 wide,
    // which lies wholly in the green half.
    rect->SetAnchorMin({0.75f, 0});
    rect->SetAnchorMax({1, 1});
    rect->sceneObject().AddComponent<RawImage>();
    const Ref<RectBlur> frosted = rect->sceneObject().AddComponent<RectBlur>();
    frosted->blurShader = stack->blur()->blurShader;
    RunFrames(2);
    const Ref<RawImage> display = rect->GetComponent<RawImage>();
    const Ref<RenderTexture> kept = display->GetTexture().As<RenderTexture>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Width(), Size / 2);
    EXPECT_NEAR(display->UvRect().x, 0.75f, 0.01f);
    EXPECT_NEAR(display->UvRect().width, 0.25f, 0.01f);
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, Size - 10, Size / 2), IsColor(Green)) << "the frosted part shows the stage";
    Destroy(rect->sceneObject());
    RunFrames();
    EXPECT_FALSE(display);
}

TEST_F(BlurBackgroundTest, ALiveRectangleBlurKeepsAnOutOfRangeDownsampleWithinTheScreen) {
    const Ref<RectTransform> rect = MakeRect(*stack->PopRoot(), {0, 0}, {0, 0}, "Frosted");
    rect->sceneObject().AddComponent<RawImage>();
    const Ref<RectBlur> frosted = rect->sceneObject().AddComponent<RectBlur>();
    frosted->blurShader = stack->blur()->blurShader;
    struct Case {
        int downsample;
        int width;
    };
    // A negative downsample counts as 0 and keeps the full width, and one far too large stops at a
    // single pixel rather than reaching a width of 0. No frame runs between setting the value and
    // reading texture(), so texture() itself has to follow the change.
    for (const Case c : {Case{-1, Size}, Case{0, Size}, Case{40, 1}}) {
        frosted->downsample = c.downsample;
        EXPECT_EQ(frosted->texture()->Width(), c.width) << c.downsample;
    }
}

TEST_F(BlurBackgroundTest, TheSceneCameraBecomesTheTargetOfTheBlurredBackgrounds) {
    // StackFor outlives the test and the lambda holds this, so it is cleared at the end. The
    // checks in between are EXPECTs, which do not return, so a failed one still reaches the reset.
    PopLayout::StackFor = [this](bool) { return stack; };
    const auto rig = New<SceneObject>("Rig");
    const Ref<Camera> sceneCamera = New<SceneObject>("SceneCamera", rig->transform())->AddComponent<Camera>();
    const Ref<ZqCameraManager> cameras = Spawn<ZqCameraManager>("Cameras");
    // The manager receives only the rig, finds the camera on its child, and hands that camera's
    // object to the stack's blur. The controller goes on the rig itself.
    cameras->InitSceneCamera(rig);
    EXPECT_EQ(stack->blur()->targetCameraObj.Lock().Get(), &sceneCamera->sceneObject());
    EXPECT_TRUE(rig->GetComponent<ZqCameraController>());
    PopLayout::StackFor = nullptr;
}

} // namespace
} // namespace Testing
