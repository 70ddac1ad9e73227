/*
 * Tests the profiler's scene tree and the measurements and switches its rows offer, on a small
 * scene with known contents. A row carries tools in its panel container: caps time the drawing of
 * a subtree, selectors swap materials or shaders, and statistics count objects. The recurring
 * demand is that the scene ends as it began, so tests record its state, run a tool and compare.
 * Most of the work goes through taps, which require the overlay to be open for its menu and closed
 * again before the rows are used.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/mask.h"
#include "debug/overlay_fixture.h"
#include "debug/profiler/profiler_scene_panel.h"
#include "debug/profiler/profiler_scene_tree.h"
#include "debug/profiler/profiler_tree_item.h"
#include "debug/profiler/profiler_tree_node.h"
#include "debug/profiler/scene_profiler.h"
#include "debug/profiler/tree_item_caps.h"
#include "debug/profiler/tree_item_selectors.h"
#include "debug/profiler/tree_item_statistics.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/shader.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// A dice table: a camera over a heavy pile of cubes and a single light one, a board canvas drawn by the
/// camera, and things that are switched off or draw elsewhere, which a measurement must leave so.
class ProfilerTest : public OverlayTest {
protected:
    static constexpr int HeavyCubes = 60;

    ProfilerTest() {
        camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        camera->SetBackgroundColor({0.2f, 0.3f, 0.2f, 1});
        heavy = New<SceneObject>("Heavy");
        for (int cube = 0; cube < HeavyCubes; ++cube) {
            // The cubes are 0.01 apart, from x = -2 to -1.41, so they overlap almost entirely. The
            // pile costs many draws while covering little more of the screen than one cube.
            MakeCube(heavy, {-2 + 0.01f * static_cast<float>(cube), 0, 0});
        }
        offCube = MakeCube(heavy, {-2, 2, 0});
        // Objects that are off from the start reveal a restore that simply enables everything.
        offCube->SetEnabled(false);
        light = New<SceneObject>("Light");
        MakeCube(light, {2, 0, 0});

        board = New<SceneObject>("Board")->AddComponent<Canvas>();
        board->SetRenderMode(RenderMode::ScreenSpaceCamera);
        board->SetWorldCamera(camera);
        board->GetComponent<RectTransform>();
        card = MakeImage(board->sceneObject(), "Card", {20, 20});
        offImage = MakeImage(board->sceneObject(), "Off", {200, 20});
        offImage->SetEnabled(false);
        masked = MakeImage(board->sceneObject(), "Masked", {20, 200});
        masked->sceneObject().AddComponent<Mask>();

        offCanvas = New<SceneObject>("Hidden board")->AddComponent<Canvas>();
        MakeImage(offCanvas->sceneObject(), "Hint", {20, 400});
        offCanvas->SetEnabled(false);

        ownTarget = New<RenderTexture>(64, 64);
        mirror = New<SceneObject>("Mirror")->AddComponent<Camera>();
        // A camera with a target of its own shows whether a measurement that redirects cameras
        // puts the earlier target back instead of clearing it.
        mirror->SetTargetTexture(ownTarget);
        board->SetWorldCamera(camera);
        RunFrames(2);
    }

    static Ref<MeshRenderer> MakeCube(const Ref<SceneObject>& parent, Vector3 position) {
        const auto object = New<SceneObject>("Cube", parent->transform());
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        const auto renderer = object->AddComponent<MeshRenderer>();
        // Each cube gets its own material, so changing the shader on one shared material cannot
        // affect another cube.
        const auto material = New<Material>(Shader::Find("Unlit/Color"));
        material->SetColor(Color::White());
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    static Ref<Image> MakeImage(SceneObject& parent, const std::string& name, Vector2 position) {
        const auto rect = New<SceneObject>(name, parent.transform())->AddComponent<RectTransform>();
        // With anchors and pivot at the lower left, the position is that of the image's lower left
        // corner, so the card at (20, 20) reaches to (140, 140).
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({120, 120});
        rect->SetAnchoredPosition(position);
        const auto image = rect->sceneObject().AddComponent<Image>();
        image->SetColor({0.9f, 0.6f, 0.1f, 1});
        return image;
    }

    /// What a measurement must leave as it was.
    auto SceneState() const {
        // The tuple stores copies of the flags and references, not views of them, so one taken
        // before a step can be compared with one taken after it.
        return std::tuple(offCube->Enabled(), offImage->Enabled(), offCanvas->Enabled(), card->Enabled(),
                          board->Enabled(), mirror->TargetTexture(), camera->TargetTexture());
    }

    Ref<Toggle> OpenTreeSwitch() const {
        // The overlay is left open with its menu unfolded. Since the switch toggles, callers close
        // the overlay with TapSwitch before they call this again.
        const Ref<Component> item = OpenProfilerMenu("Scene tree");
        return item ? item->GetComponent<Toggle>() : nullptr;
    }

    static Ref<ProfilerSceneTree> Tree() {
        // The panel is dereferenced unchecked, so the tree must have been switched on earlier in
        // the test.
        return ProfilerTreeItem::tree()->GetComponentInChildren<ProfilerSceneTree>();
    }

    /// The rows in their order on screen.
    static std::vector<Ref<ProfilerTreeNode>> Rows() {
        std::vector<Ref<ProfilerTreeNode>> rows;
        const Ref<RectTransform> content = Tree()->scrollRect.Lock()->Content();
        for (const Ref<SceneObject>& child : content->sceneObject().Children()) {
            if (const Ref<ProfilerTreeNode> row = child->GetComponent<ProfilerTreeNode>()) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    static Ref<ProfilerTreeNode> RowOf(const std::string& name) {
        for (const Ref<ProfilerTreeNode>& row : Rows()) {
            // A row holds its object weakly, so the lock is tested before the name is read. A name
            // without a row gives null.
            if (row->node.Lock() && row->node.Lock()->Name() == name) {
                return row;
            }
        }
        return nullptr;
    }

    template <class T>
    static Ref<T> Tool(const ProfilerTreeNode& row) {
        // The result is null when the row does not offer this tool, which the tests also use to
        // check that a tool is absent.
        return row.panel_container.Lock()->GetComponentInChildren<T>();
    }

    Ref<Camera> camera;
    Ref<SceneObject> heavy;
    Ref<SceneObject> light;
    Ref<MeshRenderer> offCube;
    Ref<Canvas> board;
    Ref<Image> card;
    Ref<Image> offImage;
    Ref<Image> masked;
    Ref<Canvas> offCanvas;
    Ref<RenderTexture> ownTarget;
    Ref<Camera> mirror;
};

TEST_F(ProfilerTest, CamerasRankByDepthAndMeasuringLeavesTheSceneAsItWas) {
    const auto depth = [](float value) {
        const auto object = New<SceneObject>("Depth");
        const Ref<Camera> made = object->AddComponent<Camera>();
        made->SetDepth(value);
        return made;
    };
    // Only the sign is returned, not the difference: 1 against -1 gives 1, not 2. Equal depths
    // give 0.
    const std::vector<std::tuple<float, float, int>> orders = {{1, -1, 1}, {-1, 0, -1}, {0.25f, 0.25f, 0}};
    for (const auto& [x, y, expected] : orders) {
        EXPECT_EQ(SceneProfiler::CameraOrder(depth(x), depth(y)), expected) << x << " against " << y;
    }
    const Ref<RenderTexture> rt = RenderTexture::GetTemporary(Width, Height, 24);
    const auto before = SceneState();
    const auto renderers = heavy->transform().GetComponentsInChildren<Renderer>(true);
    // The time depends on the machine, so only a loose lower bound is asked of it. The real check
    // is the state comparison that follows.
    EXPECT_GE(SceneProfiler::dumpRender(renderers, rt, 5), -1.0f);
    EXPECT_EQ(SceneState(), before) << "renderers, canvases and cameras as they were";

    // SceneState does not cover this new camera, so its target is checked separately below.
    // Swapping the board's camera leaves the recorded state valid, because that holds enabled
    // flags and the targets of the two other cameras only.
    const Ref<Camera> boardTarget = New<SceneObject>("Board camera")->AddComponent<Camera>();
    boardTarget->SetTargetTexture(ownTarget);
    board->SetWorldCamera(boardTarget);
    SceneProfiler::dumpUI({card, offImage}, rt, 5);
    EXPECT_EQ(SceneState(), before) << "graphics as they were";
    EXPECT_EQ(boardTarget->TargetTexture(), ownTarget) << "a camera keeps its own target";

    // The hidden board was never given a world camera, so there is nothing to render its hint
    // image with and the result is exactly 0.
    const std::vector<Ref<Graphic>> unseen = {offCanvas->GetComponentInChildren<Image>(true)};
    EXPECT_EQ(SceneProfiler::dumpUI(unseen, rt, 5), 0) << "a canvas without a world camera measures nothing";
    EXPECT_EQ(SceneProfiler::processRenderTest(0, {camera}), 0);
    RenderTexture::ReleaseTemporary(rt);

    SceneProfiler::enableCanvasCheck(nullptr);
    EXPECT_TRUE(board->GetComponent<SceneProfiler::CanvasTesterImage>());
    EXPECT_FALSE(CanvasChecker::IsOn()) << "the profiler's checker is one of its own";
    // No frame runs between this call and the check, so the tester image has to be removed at once
    // and not at the end of a frame.
    SceneProfiler::disableCanvasCheck();
    EXPECT_FALSE(board->GetComponent<SceneProfiler::CanvasTesterImage>());
}

TEST_F(ProfilerTest, TheTreeListsTheSceneExpandsInOrderAndAHeavyPileRanksAboveALightCube) {
    // Taken before the overlay is first opened, this is the reference for the closing comparison
    // at the end of the test.
    const Ref<Texture2D> first = Shot("profiler-before");
    const Ref<Toggle> toggle = OpenTreeSwitch();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->IsOn());
    Tap(*toggle);
    ASSERT_TRUE(ProfilerTreeItem::tree());
    // Closes the overlay, which would otherwise lie over the tree. The tree panel itself stays
    // open.
    TapSwitch();
    Shot("profiler-tree");
    std::vector<std::string> names;
    for (const Ref<ProfilerTreeNode>& row : Rows()) {
        names.push_back(row->node.Lock()->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"EventSystem", "Camera", "Heavy", "Light", "Board",
                                               "Hidden board", "Mirror"}))
        << "the scene's roots, without the objects kept across loads";

    const Ref<ProfilerTreeNode> boardRow = RowOf("Board");
    Tap(*boardRow->tog_children.Lock());
    names.clear();
    for (const Ref<ProfilerTreeNode>& row : Rows()) {
        names.push_back(row->node.Lock()->Name());
    }
    // The children come directly after their parent's row, and the disabled image is listed like
    // the others.
    EXPECT_EQ(names, (std::vector<std::string>{"EventSystem", "Camera", "Heavy", "Light", "Board", "Card",
                                               "Off", "Masked", "Hidden board", "Mirror"}));
    const Ref<ProfilerTreeNode> cardRow = RowOf("Card");
    EXPECT_EQ(cardRow->depth, 1);
    EXPECT_EQ(cardRow->tog_children.Lock()->GetComponent<RectTransform>()->AnchoredPosition().x,
              ProfilerTreeNode::IndentPerDepth);
    EXPECT_TRUE(Tool<TreeItemImageMat>(*cardRow));
    EXPECT_FALSE(Tool<TreeItemRenderCap>(*cardRow)) << "a UI image has no renderer to measure";

    const auto before = SceneState();
    const Ref<ProfilerTreeNode> heavyRow = RowOf("Heavy");
    const Ref<ProfilerTreeNode> lightRow = RowOf("Light");
    const Ref<TreeItemRenderCap> heavyCap = Tool<TreeItemRenderCap>(*heavyRow);
    const Ref<TreeItemRenderCap> lightCap = Tool<TreeItemRenderCap>(*lightRow);
    ASSERT_TRUE(heavyCap && lightCap);
    Tap(*heavyCap->btn_test.Lock());
    // Gives the first measurement one frame more than its number of steps before the second one
    // starts, so that the two do not run into each other.
    RunFrames(NodeItemCap::Steps + 1);
    Tap(*lightCap->btn_test.Lock());
    RunFrames(NodeItemCap::Steps + 1);
    Shot("profiler-measured");
    // stof throws when the text does not begin with a number, so a label that was never filled in
    // fails the test here. The two times are only compared with each other, as absolute values
    // vary between machines.
    const float heavyMs = std::stof(heavyCap->txt_test.Lock()->GetText());
    const float lightMs = std::stof(lightCap->txt_test.Lock()->GetText());
    EXPECT_GT(heavyMs, lightMs) << HeavyCubes << " cubes against one";
    EXPECT_GT(heavyMs, 0);
    EXPECT_EQ(SceneState(), before);
    EXPECT_TRUE(heavyCap->btn_test.Lock()->TargetGraphic().As<RawImage>()->GetTexture())
        << "the button shows what was drawn";

    Tap(*boardRow->tog_children.Lock());
    EXPECT_FALSE(cardRow) << "folding takes the child rows away";
    ProfilerTreeItem::tree()->doClose();
    // Only the rows below the overlay's widgets are compared, since the texts above change from
    // frame to frame. The overlay is closed in both shots.
    EXPECT_TRUE(SceneRows(*Shot("profiler-closed")) == SceneRows(*first)) << "the scene is drawn as it was";
}

TEST_F(ProfilerTest, ASelectorStopsTheUnmaskedImagesAndDefaultGivesEachBackItsOwnState) {
    Tap(*OpenTreeSwitch());
    TapSwitch();
    Tap(*RowOf("Board")->tog_children.Lock());
    const Ref<Material> cardMaterial = card->GetMaterial();
    const Ref<TreeItemImageMat> selector = Tool<TreeItemImageMat>(*RowOf("Board"));
    ASSERT_TRUE(selector);
    const Ref<Dropdown> dropdown = selector->dop_selector.Lock();
    std::vector<std::string> options;
    for (const Ref<OptionData>& option : dropdown->Options()) {
        options.push_back(option->text);
    }
    EXPECT_EQ(options, (std::vector<std::string>{"default", "不渲染", "DebugOverdrawUI"}));

    // The values run 1, 2, 0 without a return to default in between. The original state must
    // therefore be remembered from before the first change: if it were saved again on the way to
    // 2, the card would come back disabled.
    dropdown->SetValue(1);
    EXPECT_FALSE(card->Enabled());
    EXPECT_TRUE(masked->Enabled()) << "an image with a mask is left alone";
    dropdown->SetValue(2);
    Shot("profiler-image-material");
    EXPECT_TRUE(card->Enabled());
    EXPECT_EQ(card->GetMaterial()->Name(), "DebugOverdrawUI");
    EXPECT_TRUE(offImage->Enabled()) << "an alternative draws every image";
    dropdown->SetValue(0);
    EXPECT_EQ(card->GetMaterial(), cardMaterial);
    EXPECT_TRUE(card->Enabled());
    EXPECT_FALSE(offImage->Enabled()) << "default gives back what was off";

    const Ref<TreeItemRenderShader> shaders = Tool<TreeItemRenderShader>(*RowOf("Heavy"));
    const Ref<Shader> unlit = offCube->SharedMaterial()->GetShader();
    // The cube that is switched off gets the alternative shader as well, which is why it serves to
    // check both the shader and the enabled flag after the return to default.
    shaders->dop_selector.Lock()->SetValue(2);
    EXPECT_EQ(offCube->SharedMaterial()->GetShader()->Name(), "Hidden/DebugOverdraw");
    shaders->dop_selector.Lock()->SetValue(0);
    EXPECT_EQ(offCube->SharedMaterial()->GetShader(), unlit);
    EXPECT_FALSE(offCube->Enabled()) << "a renderer that was off stays off";

    const Ref<TreeItemGameObjectSt> objects = Tool<TreeItemGameObjectSt>(*RowOf("Board"));
    // Objects are counted while the toggle is on: the board, Card, Off and Masked make 4. Turning
    // it off clears the count and restores the plain label.
    Tap(*objects->tog.Lock());
    RunFrames(2);
    EXPECT_EQ(objects->SeenCount(), 4) << "the board and its three images";
    Tap(*objects->tog.Lock());
    EXPECT_EQ(objects->SeenCount(), 0);
    EXPECT_EQ(objects->info.Lock()->GetText(), "Objects");

    // The card is left disabled on purpose and default is never chosen. Destroying the row has to
    // undo the change, or the scene would stay altered with no selector left to restore it.
    dropdown->SetValue(1);
    Tap(*RowOf("Board")->tog_children.Lock());
    Tree()->resetRootList();
    RunFrames(1);
    EXPECT_FALSE(selector) << "reloading destroys the rows";
    EXPECT_TRUE(card->Enabled()) << "a row that goes gives back what its selectors changed";
}

TEST_F(ProfilerTest, AClosedPanelKeepsTheSwitchOnUntilTurnedOffAndOnAgain) {
    Tap(*OpenTreeSwitch());
    ProfilerTreeItem::tree()->doClose();
    // Closes the overlay so that the taps at the start of OpenTreeSwitch open it again instead of
    // closing it.
    TapSwitch();
    const Ref<Toggle> toggle = OpenTreeSwitch();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(ProfilerTreeItem::tree()->sceneObject().ActiveSelf());
    // Closing the panel left the toggle on, so the first tap only turns it off. It takes the
    // second to show the panel.
    Tap(*toggle);
    Tap(*toggle);
    EXPECT_TRUE(ProfilerTreeItem::tree()->sceneObject().ActiveInHierarchy());
}

TEST_F(ProfilerTest, SwitchedOffTheOverlayAndItsPanelRunNothing) {
    Tap(*OpenTreeSwitch());
    TapSwitch();
    const Ref<TreeItemGameObjectSt> objects = Tool<TreeItemGameObjectSt>(*RowOf("Board"));
    Tap(*objects->tog.Lock());
    RunFrames(1);
    const int seen = objects->SeenCount();
    system->EnableProfiler(false);
    // The object is added while everything is off. The count must neither notice it during the
    // five frames nor miss it later, when a single frame after switching on raises it by exactly
    // 1.
    New<SceneObject>("Late", board->transform());
    RunFrames(5);
    EXPECT_EQ(objects->SeenCount(), seen);
    // Inactive children are included, so a behaviour on a hidden part of the overlay is checked as
    // well.
    for (const Ref<Behaviour>& behaviour : overlay->GetComponentsInChildren<Behaviour>(true)) {
        EXPECT_FALSE(behaviour->IsActiveAndEnabled())
            << behaviour->GetType().Name() << " would run each frame";
    }
    system->EnableProfiler(true);
    RunFrames(1);
    EXPECT_EQ(objects->SeenCount(), seen + 1) << "switched on again, it counts what came meanwhile";
}

} // namespace
} // namespace Testing
