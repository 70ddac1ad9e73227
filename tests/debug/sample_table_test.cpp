#include "bundle/bundle.h"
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

#include <algorithm>
#include <cctype>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// The sample game's dice table, its scene and three dice, with the framework's debug tools over it.
class SampleTableTest : public OverlayTest {
protected:
    SampleTableTest() : OverlayTest({SourceFolder() / "content/sample"}) {
        for (const char* name : {"table", "dice", "scene/table"}) {
            bundles.push_back(Bundle::LoadFromFile(BundlePath(name).string()));
        }
        EXPECT_TRUE(SceneManager::LoadScene("Table", LoadSceneMode::Additive));
        dice = Clone(*bundles[1]->Load<SceneObject>("PlayBackDice"));
        RunFrames(2);
    }

    /// Every renderer's materials and enabled state, which the tools must leave as they found them.
    static auto RendererState() {
        std::vector<std::pair<std::vector<Ref<Material>>, bool>> state;
        for (const Ref<Component>& component : SceneObject::FindComponents(TypeOf<Renderer>(), true)) {
            const Ref<Renderer> renderer = component.As<Renderer>();
            state.emplace_back(renderer->SharedMaterials(), renderer->Enabled());
        }
        return state;
    }

    std::vector<Ref<Bundle>> bundles;
    Ref<SceneObject> dice;
};

TEST_F(SampleTableTest, OverdrawOnAndOffGivesTheTableBackAndTheProfilerRanksTheDiceAboveARail) {
    const Ref<Texture2D> table = Shot("sample-table");
    const auto before = RendererState();
    const Ref<Toggle> overdraw = OpenProfilerMenu("Overdraw")->GetComponent<Toggle>();
    ASSERT_TRUE(overdraw);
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
    const auto rowOf = [&](const std::string& name) {
        for (const Ref<ProfilerTreeNode>& row :
             tree->scrollRect.Lock()->Content()->GetComponentsInChildren<ProfilerTreeNode>()) {
            if (row->node.Lock() && row->node.Lock()->Name() == name) {
                return row;
            }
        }
        return Ref<ProfilerTreeNode>();
    };
    // The table's objects lie under its world root, which opens with a tap on its arrow.
    const Ref<ProfilerTreeNode> world = rowOf("World");
    ASSERT_TRUE(world);
    Tap(*world->tog_children.Lock());
    RunFrames(1);
    const Ref<ProfilerTreeNode> rail = rowOf("RailNorth");
    const Ref<ProfilerTreeNode> diceRow = rowOf(dice->Name());
    ASSERT_TRUE(rail && diceRow);
    const Ref<TreeItemRenderCap> railCap =
        rail->panel_container.Lock()->GetComponentInChildren<TreeItemRenderCap>();
    const Ref<TreeItemRenderCap> diceCap =
        diceRow->panel_container.Lock()->GetComponentInChildren<TreeItemRenderCap>();
    ASSERT_TRUE(railCap && diceCap);
    // The rail sits at the top of the list and the dice below the screen's edge, so the list scrolls to
    // each. Each is measured twice, and the faster reading counts, since a first render pays for warming up.
    const auto measure = [&](TreeItemRenderCap& cap, const std::string& shot) {
        const Ref<Button> button = cap.btn_test.Lock();
        const float listTop = tree->scrollRect.Lock()->transform().Position().y;
        for (float scroll = 1; scroll >= 0; scroll -= 0.05f) {
            tree->scrollRect.Lock()->SetVerticalNormalizedPosition(scroll);
            RunFrames(1);
            const float y = button->transform().Position().y;
            if (y > 20 && y < listTop - 20) {
                break;
            }
        }
        Tap(*button);
        RunFrames(NodeItemCap::Steps + 1);
        Shot(shot);
        const std::string reading = cap.txt_test.Lock()->GetText();
        EXPECT_TRUE(!reading.empty() && std::isdigit(static_cast<unsigned char>(reading.back()))) << reading;
        return std::stof(reading);
    };
    float railMs = measure(*railCap, "sample-profiler-rail");
    float diceMs = measure(*diceCap, "sample-profiler-dice");
    railMs = std::min(railMs, measure(*railCap, "sample-profiler-rail-again"));
    diceMs = std::min(diceMs, measure(*diceCap, "sample-profiler-dice-again"));
    std::cout << "rail " << railMs << " ms, dice " << diceMs << " ms\n";
    EXPECT_GT(diceMs, railMs) << "three dice of many parts against one rail";
    EXPECT_EQ(RendererState(), before);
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
    const Ref<ZSceneTreeNode> world = rowOf("World");
    ASSERT_TRUE(world);
    Tap(*world->btnExpandOrFoldout.Lock());
    RunFrames(1);
    const Ref<ZSceneTreeNode> cameraRow = rowOf("Camera");
    ASSERT_TRUE(cameraRow);
    Tap(*cameraRow->btnDetail.Lock());
    const Ref<ZGoInspector> window =
        SceneInspectorItem::panel()->transform().GetComponentInChildren<ZGoInspector>();
    ASSERT_TRUE(window);
    Ref<ZComponentDrawer> cameraBlock;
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
        fields[field->titleName.Lock()->GetText()] = field->input.Lock()->GetText();
    }
    EXPECT_EQ(fields["FieldOfView"], "60");
    EXPECT_EQ(fields["NearClipPlane"], "2");
    EXPECT_EQ(fields["FarClipPlane"], "60");
}

} // namespace
} // namespace Testing
