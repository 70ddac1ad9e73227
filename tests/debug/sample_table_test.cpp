/*
 * Runs the framework's debug tools over a real sample scene and checks two things: that a tool
 * reports what the scene holds, and that the scene comes back as it was. A test picks a tool from
 * the profiler menu, taps its widgets, lets frames run, and then reads labels or compares
 * pictures. The fixture loads the bundles and the scene before the test body starts, and the tests
 * rely on the order in which it loaded them.
 */
#include "bundle/bundle.h"
#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "debug/checkers/canvas_checker.h"
#include "debug/checkers/profiler_item_overdraw_checker.h"
#include "debug/inspector/scene_inspector_item.h"
#include "debug/inspector/z_component_drawer.h"
#include "debug/inspector/z_go_inspector.h"
#include "debug/inspector/z_property_input.h"
#include "debug/inspector/z_scene_hierarchy.h"
#include "debug/inspector/z_scene_tree_node.h"
#include "debug/overlay_fixture.h"
#include "debug/profiler/profiler_scene_panel.h"
#include "debug/profiler/profiler_scene_tree.h"
#include "debug/profiler/profiler_tree_item.h"
#include "debug/profiler/profiler_tree_node.h"
#include "debug/profiler/tree_item_caps.h"
#include "render/renderer.h"
#include "scene/scene_manager.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// The sample game's dice table, its scene and three dice, with the framework's debug tools over it.
class SampleTableTest : public OverlayTest {
protected:
    // The order of the names matters, since tests pick bundles by index: 1 is the dice and 3 is
    // the table's UI. The scene is loaded additively because a single load would destroy the
    // objects already there that are not marked to stay.
    SampleTableTest() : OverlayTest({SourceFolder() / "content/sample"}) {
        for (const char* name : {"table", "dice", "scene/table", "ui/table"}) {
            bundles.push_back(Bundle::LoadFromFile(BundlePath(name).string()));
        }
        EXPECT_TRUE(SceneManager::LoadScene("Table", LoadSceneMode::Additive));
        dice = Clone(*bundles[1]->Load<SceneObject>("PlayBackDice"));
        RunFrames(2);
    }

    /// Every renderer's materials and enabled state, which the tools must leave as they found them.
    static auto RendererState() {
        // The list is compared as a whole, so a renderer that was added, lost or moved in the
        // order counts as a difference, just as a swapped material does.
        std::vector<std::pair<std::vector<Ref<Material>>, bool>> state;
        for (const Ref<Component>& component : SceneObject::FindComponents(TypeOf<Renderer>(), true)) {
            const Ref<Renderer> renderer = component.As<Renderer>();
            state.emplace_back(renderer->SharedMaterials(), renderer->Enabled());
        }
        return state;
    }

    /// Scrolls the profiler's list so that the row shows at its top, as a finger would.
    static void Reveal(const ProfilerSceneTree& tree, const Component& row) {
        // A tap just before may have opened rows, so a frame passes before any position is read.
        RunFrames(1);
        const Ref<ScrollRect> scroll = tree.scrollRect.Lock();
        const Ref<RectTransform> rect = row.GetComponent<RectTransform>();
        // The y position grows upwards, so negating it gives the depth of the row's centre below
        // the top, and taking off half the height gives its upper edge. A row 40 high at y -100
        // has its top at 100 - 20 = 80.
        const float top = -rect->AnchoredPosition().y - rect->GetRect().height / 2;
        const float range = scroll->Content()->GetRect().height - scroll->Viewport()->GetRect().height;
        // A normalized position of 1 is the top of the list and 0 its end. With a range of 200, a
        // top of 80 gives 1 - 0.4 = 0.6, and a top of 260 is clamped to the end. Content that fits
        // the viewport has no range to divide by and stays at 1.
        scroll->SetVerticalNormalizedPosition(range > 0 ? 1 - std::clamp(top / range, 0.0f, 1.0f) : 1);
    }

    std::vector<Ref<Bundle>> bundles;
    Ref<SceneObject> dice;
};

TEST_F(SampleTableTest, OverdrawOnAndOffGivesTheTableBackAndTheProfilerRanksTheDiceAboveARail) {
    const Ref<Texture2D> table = Shot("sample-table");
    // Taken before a tool is opened, so the comparison near the end covers the overdraw view and
    // both render timings together.
    const auto before = RendererState();
    const Ref<Toggle> overdraw = OpenProfilerMenu("Overdraw")->GetComponent<Toggle>();
    ASSERT_TRUE(overdraw);
    // The overdraw pictures are compared with this one, not with the first, so that the menu is
    // open on both sides of the comparison.
    const Ref<Texture2D> opened = Shot("sample-overlay-open");
    Tap(*overdraw);
    const Ref<Texture2D> during = Shot("sample-overdraw-on");
    EXPECT_FALSE(SceneRows(*during) == SceneRows(*opened));
    EXPECT_THAT(overdraw->GetComponentInChildren<Text>()->GetText(), testing::StartsWith("Overdraw\n"));
    Tap(*overdraw);
    EXPECT_TRUE(SceneRows(*Shot("sample-overdraw-off")) == SceneRows(*opened))
        << "the table is drawn as it was";
    TapSwitch();

    Tap(*OpenProfilerMenu("Scene tree"));
    TapSwitch();
    const Ref<ProfilerSceneTree> tree = ProfilerTreeItem::tree()->GetComponentInChildren<ProfilerSceneTree>();
    // Reads the list afresh on each call, so it also finds rows that a tap has added since. A row
    // whose object is gone is skipped, the first match wins, and an unknown name gives a null Ref.
    const auto rowOf = [&](const std::string& name) {
        for (const Ref<ProfilerTreeNode>& row :
             tree->scrollRect.Lock()->Content()->GetComponentsInChildren<ProfilerTreeNode>()) {
            if (row->node.Lock() && row->node.Lock()->Name() == name) {
                return row;
            }
        }
        return Ref<ProfilerTreeNode>();
    };
    const Ref<ProfilerTreeNode> world = rowOf("World");
    ASSERT_TRUE(world);
    // The rail's row is looked up after this tap, because it belongs to World's children.
    Tap(*world->tog_children.Lock());
    const Ref<ProfilerTreeNode> rail = rowOf("RailNorth");
    const Ref<ProfilerTreeNode> diceRow = rowOf(dice->Name());
    ASSERT_TRUE(rail && diceRow);
    const Ref<TreeItemRenderCap> railCap =
        rail->panel_container.Lock()->GetComponentInChildren<TreeItemRenderCap>();
    ASSERT_TRUE(railCap);
    Reveal(*tree, *rail);
    Tap(*railCap->btn_test.Lock());
    // The wait follows the cap's own step count with one frame to spare, so it stays long enough
    // if Steps changes.
    RunFrames(NodeItemCap::Steps + 1);
    Shot("sample-profiler-rail");

    Reveal(*tree, *diceRow);
    const Ref<TreeItemRenderCap> diceCap =
        diceRow->panel_container.Lock()->GetComponentInChildren<TreeItemRenderCap>();
    ASSERT_TRUE(diceCap);
    Tap(*diceCap->btn_test.Lock());
    RunFrames(NodeItemCap::Steps + 1);
    Shot("sample-profiler-dice");
    // std::stof reads the leading number and ignores what follows, so "1.25 ms" would give 1.25. A
    // label that does not start with a number throws and fails the test.
    const float railMs = std::stof(railCap->txt_test.Lock()->GetText());
    const float diceMs = std::stof(diceCap->txt_test.Lock()->GetText());
    std::cout << "rail " << railMs << " ms, dice " << diceMs << " ms\n";
    EXPECT_GT(diceMs, railMs) << "three dice of many parts against one rail";
    EXPECT_EQ(RendererState(), before);
    // The tree has to be closed first, since the picture it is compared with was taken before any
    // tool was open.
    ProfilerTreeItem::tree()->doClose();
    EXPECT_TRUE(SceneRows(*Shot("sample-profiler-closed")) == SceneRows(*table));
}

TEST_F(SampleTableTest, TheInspectorBrowsesTheTableAndShowsTheCamerasValues) {
    Tap(*OpenProfilerMenu("Scene inspector"));
    TapSwitch();
    RunFrames(1);
    Shot("sample-inspector-tree");
    const auto rowOf = [](const std::string& name) {
        for (const Ref<ZSceneTreeNode>& row :
             ZSceneHierarchy::statictreeContent()->GetComponentsInChildren<ZSceneTreeNode>()) {
            if (row->treeTargetObj() && row->treeTargetObj()->Name() == name) {
                return row;
            }
        }
        return Ref<ZSceneTreeNode>();
    };
    ASSERT_TRUE(rowOf("World"));
    Tap(*rowOf("World")->btnExpandOrFoldout.Lock());
    const Ref<ZSceneTreeNode> cameraRow = rowOf("Camera");
    ASSERT_TRUE(cameraRow);
    Tap(*cameraRow->btnDetail.Lock());
    const Ref<ZGoInspector> window =
        SceneInspectorItem::panel()->transform().GetComponentInChildren<ZGoInspector>();
    ASSERT_TRUE(window);
    Ref<ZComponentDrawer> cameraBlock;
    // Blocks are told apart by their title alone, and the null check after the loop catches a
    // camera without one.
    for (const auto& block : window->mainContent.Lock()->GetComponentsInChildren<ZComponentDrawer>()) {
        if (block->componentName.Lock()->GetText() == "Camera") {
            cameraBlock = block;
        }
    }
    ASSERT_TRUE(cameraBlock);
    Tap(*cameraBlock->btnExpandDetail.Lock());
    Shot("sample-inspector-camera");
    std::map<std::string, std::string> fields;
    for (const auto& field :
         cameraBlock->componentDetailObj.Lock()->transform().GetComponentsInChildren<ZPropertyInput>()) {
        // Values are kept as the text the inputs show, so the checks below also fix the format:
        // "60", not "60.0". A title that is not there fails its comparison without a crash.
        fields[field->titleName.Lock()->GetText()] = field->input.Lock()->GetText();
    }
    EXPECT_EQ(fields["FieldOfView"], "60");
    EXPECT_EQ(fields["NearClipPlane"], "2");
    EXPECT_EQ(fields["FarClipPlane"], "60");
}

TEST_F(SampleTableTest, TheTableScreenBlinksWhenItsButtonChangesAndAStillCopyDoesNot) {
    // Builds a canvas of its own around a fresh clone of the same panel, so that a change to one
    // screen's label leaves the other canvas untouched.
    const auto screen = [&](const std::string& name) {
        const auto object = New<SceneObject>(name);
        object->AddComponent<RectTransform>();
        const auto canvas = object->AddComponent<Canvas>();
        Clone(*bundles[3]->Load<SceneObject>("TablePanel"), Ref<Transform>(&canvas->transform()));
        return canvas;
    };
    const Ref<Canvas> live = screen("Live screen");
    const Ref<Canvas> still = screen("Still screen");
    still->SetSortingOrder(-1);
    RunFrames(2);
    Tap(*OpenProfilerMenu("Canvas rebuilds"));
    TapSwitch();
    // Lets the canvases' first builds pass, so that the blink recorded below comes from the
    // changed label.
    RunFrames(8);
    // A canvas without a group counts as fully visible.
    const auto alpha = [](const Canvas& canvas) {
        const Ref<CanvasGroup> group = canvas.GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    };
    for (const Ref<Text>& label : live->GetComponentsInChildren<Text>()) {
        if (label->GetText() == "Throw") {
            label->SetText("Throw again");
        }
    }
    std::vector<float> liveAlphas;
    std::vector<float> stillAlphas;
    // The samples must include a 0 and end on 1, so the blink has to finish within six shots: 1,
    // 0, 1, 0, 1, 1 would pass. The still screen must read 1 throughout.
    for (int frame = 0; frame < 6; ++frame) {
        Shot("sample-blink-" + std::to_string(frame));
        liveAlphas.push_back(alpha(*live));
        stillAlphas.push_back(alpha(*still));
    }
    EXPECT_THAT(liveAlphas, testing::Contains(0.0f)) << "the changed screen blinks";
    EXPECT_EQ(liveAlphas.back(), 1.0f) << "and ends visible";
    EXPECT_THAT(stillAlphas, testing::Each(1.0f));
    // The checker is switched off through a static call and not through the fixture, so it must be
    // done here. The checks above are expectations, which do not leave the test when they fail.
    CanvasChecker::disableCanvasCheck();
}

} // namespace
} // namespace Testing
