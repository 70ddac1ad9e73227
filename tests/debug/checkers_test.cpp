/*
 * Drives the two profiler switches, canvas rebuilds and overdraw, through the debug overlay and
 * checks what they change in a small scene and what they put back. The fixture builds a camera,
 * two cubes and two canvases; a test opens a switch by name, taps it, and reads alphas, materials
 * or pictures. Pictures taken before and after a switch are compared, so the scene must stay still
 * between them unless a test moves the slider.
 */
#include "canvas/canvas_group.h"
#include "canvas/image.h"
#include "canvas/text.h"
#include "debug/checkers/canvas_checker.h"
#include "debug/checkers/profiler_item_overdraw_checker.h"
#include "debug/overlay_fixture.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/shader.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// Slides its rectangle one unit each frame while `moving`.
struct Slider : ScriptBehaviour {
    // Off at first, so the scene stands still until a test sets it.
    bool moving = false;
    void Tick() override {
        if (moving) {
            const Ref<RectTransform> rect = GetComponent<RectTransform>();
            // The changed position is what makes the canvas rebuild; CanvasChecker reacts to that.
            rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(1, 0));
        }
    }
};

/// A dice table: a camera over two cubes, and two canvases of the game, one with a sliding image.
class CheckersTest : public OverlayTest {
protected:
    CheckersTest() {
        camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->SetBackgroundColor({0.2f, 0.3f, 0.2f, 1});
        // Both cubes use queue 3000 but own separate materials, so if they share one while
        // overdraw is on, the checker brought them together.
        near = MakeCube({-1.5f, 0, 0}, 3000);
        far = MakeCube({1.5f, 0, 0}, 3000);
        moving = MakeCanvas("Moving", {20, 20});
        // The slider sits on the card, the child that holds the image, and not on the canvas
        // object itself.
        slider = moving->GetComponentInChildren<Image>()->sceneObject().AddComponent<Slider>();
        still = MakeCanvas("Still", {200, 20});
        RunFrames(2);
    }

    static Ref<MeshRenderer> MakeCube(Vector3 position, int queue) {
        const auto object = New<SceneObject>("Cube");
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        const auto renderer = object->AddComponent<MeshRenderer>();
        const auto material = New<Material>(Shader::Find("Unlit/Color"));
        material->SetColor(Color::White());
        material->SetRenderQueue(queue);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    static Ref<Canvas> MakeCanvas(const std::string& name, Vector2 position) {
        const auto object = New<SceneObject>(name);
        object->AddComponent<RectTransform>();
        const auto canvas = object->AddComponent<Canvas>();
        const auto rect = New<SceneObject>("Card", object->transform())->AddComponent<RectTransform>();
        // Anchors and pivot all lie at the minimum corner, so the position is the distance between
        // the corners of the canvas and the card.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({120, 120});
        rect->SetAnchoredPosition(position);
        rect->sceneObject().AddComponent<Image>()->SetColor({0.9f, 0.6f, 0.1f, 1});
        return canvas;
    }

    /// Opens the overlay and its Profiler menu, and answers the switch of that name.
    Ref<Toggle> OpenSwitch(const std::string& name) const {
        const Ref<Component> item = OpenProfilerMenu(name);
        return item ? item->GetComponent<Toggle>() : nullptr;
    }

    // A canvas without a group is not faded, so it counts as fully visible.
    static float AlphaOf(const Canvas& canvas) {
        const Ref<CanvasGroup> group = canvas.GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 1;
    }

    Ref<Camera> camera;
    Ref<MeshRenderer> near;
    Ref<MeshRenderer> far;
    Ref<Canvas> moving;
    Ref<Canvas> still;
    Ref<Slider> slider;
};

TEST_F(CheckersTest, ARebuiltCanvasBlinksOverFiveFramesAndAStillOneDoesNot) {
    // Added before the checker is switched on, so that switching it off can be seen to leave a
    // group it did not create.
    const Ref<CanvasGroup> kept = still->sceneObject().AddComponent<CanvasGroup>();
    slider->moving = true;
    const Ref<Toggle> toggle = OpenSwitch("Canvas rebuilds");
    ASSERT_TRUE(toggle);
    Tap(*toggle);
    ASSERT_TRUE(CanvasChecker::IsOn());
    ASSERT_TRUE(moving->GetComponent<CanvasChecker::CanvasTesterImage>());
    EXPECT_FALSE(overlay->GetComponent<CanvasChecker::CanvasTesterImage>()) << "the overlay is left out";
    RunFrames(8);

    // Standing still for eight frames lets a running blink finish, so the samples below start from
    // a visible canvas.
    slider->moving = false;
    RunFrames(8);
    EXPECT_EQ(AlphaOf(*moving), 1);
    slider->moving = true;
    std::vector<float> alphas;
    std::vector<float> stillAlphas;
    // Six samples are enough to span one blink of five frames.
    for (int frame = 0; frame < 6; ++frame) {
        Shot("canvas-check-" + std::to_string(frame));
        alphas.push_back(AlphaOf(*moving));
        stillAlphas.push_back(AlphaOf(*still));
    }
    slider->moving = false;
    EXPECT_THAT(alphas, testing::IsSupersetOf({0.0f, 1.0f}));
    EXPECT_EQ(std::ranges::count(alphas, 0.0f), 2 + (alphas.front() == 0.0f ? 0 : 0))
        << "hidden twice a blink";
    EXPECT_THAT(stillAlphas, testing::Each(1.0f));
    RunFrames(8);
    EXPECT_EQ(AlphaOf(*moving), 1) << "a blink ends visible";

    TapSwitch();
    RunFrames(1);
    EXPECT_TRUE(CanvasChecker::IsOn()) << "closing the overlay leaves the checker on";
    CanvasChecker::disableCanvasCheck();
    EXPECT_FALSE(moving->GetComponent<CanvasChecker::CanvasTesterImage>());
    EXPECT_FALSE(moving->GetComponent<CanvasGroup>()) << "the tester's own group goes with it";
    // The still canvas had this group before the checker came, so it must survive.
    EXPECT_TRUE(kept);
}

TEST_F(CheckersTest, OverdrawOnThenOffGivesTheFirstFrameBack) {
    // There are two pictures to compare with, because the open overlay itself changes the screen:
    // this one for the end, when the overlay is closed, and the next for while it is open.
    const Ref<Texture2D> before = Shot("overdraw-before");
    const Ref<Toggle> toggle = OpenSwitch("Overdraw");
    ASSERT_TRUE(toggle);
    const Ref<Texture2D> opened = Shot("overdraw-overlay-open");
    Tap(*toggle);
    const Ref<ProfilerItemOverdrawChecker> item = toggle->GetComponent<ProfilerItemOverdrawChecker>();
    const Ref<Texture2D> during = Shot("overdraw-on");
    // The number counts materials, not clones: the cubes add two although they share one clone,
    // and the images' default material makes three.
    EXPECT_EQ(item->text.Lock()->GetText(), "Overdraw\n3")
        << "the two cubes' materials and the images' default one";
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->BackgroundColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(near->SharedMaterials(), far->SharedMaterials()) << "one clone a render queue";
    EXPECT_NE(PixelAt(*during, 80, 80), PixelAt(*opened, 80, 80));

    Tap(*toggle);
    const Ref<Texture2D> after = Shot("overdraw-after");
    EXPECT_EQ(item->text.Lock()->GetText(), "Overdraw");
    EXPECT_EQ(camera->BackgroundColor(), Color(0.2f, 0.3f, 0.2f, 1));
    EXPECT_TRUE(SceneRows(*after) == SceneRows(*opened)) << "the scene is drawn as it was";
    TapSwitch();
    EXPECT_TRUE(SceneRows(*Shot("overdraw-closed")) == SceneRows(*before));
}

TEST_F(CheckersTest, RestoringSkipsWhatWasDestroyedAndQueuesKeepTheirOwnClones) {
    const Ref<MeshRenderer> opaque = MakeCube({0, 2, 0}, 2000);
    const Ref<Material> opaqueMaterial = opaque->SharedMaterials()[0];
    // The first slot is empty and the second holds a material that another cube also uses, so
    // restoring has to go slot by slot.
    const Ref<MeshRenderer> empty = MakeCube({0, -2, 0}, 2000);
    empty->SetSharedMaterials({nullptr, opaqueMaterial});
    const Ref<Toggle> toggle = OpenSwitch("Overdraw");
    Tap(*toggle);
    EXPECT_NE(opaque->SharedMaterials()[0], near->SharedMaterials()[0]);
    EXPECT_EQ(opaque->SharedMaterials()[0]->RenderQueue(), 2000);
    EXPECT_EQ(near->SharedMaterials()[0]->RenderQueue(), 3000);
    EXPECT_FALSE(empty->SharedMaterials()[0]) << "an empty slot stays empty";
    // A Ref tests false once its object is destroyed, so this one shows at the end whether the
    // clone is gone.
    const Ref<Material> clone = near->SharedMaterials()[0];

    // One renderer and the camera go away while the checker still has their old state to restore.
    // DestroyImmediate acts at once, while Destroy is given a frame to take effect.
    DestroyImmediate(Ref<SceneObject>(&far->sceneObject()));
    Destroy(Ref<SceneObject>(&camera->sceneObject()));
    RunFrames(1);
    Tap(*toggle);
    EXPECT_EQ(opaque->SharedMaterials()[0], opaqueMaterial);
    EXPECT_EQ(empty->SharedMaterials()[1], opaqueMaterial);
    // Overdraw is already off here, so this closing is about the clones, which outlive the switch.
    TapSwitch();
    RunFrames(1);
    EXPECT_FALSE(clone) << "closing the overlay destroys the clones";
}

} // namespace
} // namespace Testing
