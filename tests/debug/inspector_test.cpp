/*
 * Checks the scene inspector from the user's side: taps open it, expand and fold its tree, and
 * open windows that list an object's components and values. The tree keeps its rows under one
 * static content object, where folded rows stay as inactive children until they are handed out
 * again. The tests therefore compare the visible rows by name and watch the pool count next to
 * them. Each test builds its scene first and opens the inspector afterwards, and rows are looked
 * up again after a press that changes the tree.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "debug/inspector/scene_inspector_item.h"
#include "debug/inspector/z_component_drawer.h"
#include "debug/inspector/z_go_inspector.h"
#include "debug/inspector/z_property_input.h"
#include "debug/inspector/z_scene_hierarchy.h"
#include "debug/inspector/z_scene_tree_node.h"
#include "debug/overlay_fixture.h"
#include "render/mesh.h"
#include "render/mesh_renderer.h"
#include "render/shader.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame::Extensions::GameDebug;

/// A dice table with three dice, the middle one with a pip below it, and a board canvas with a tray canvas
/// nested in it; the inspector opened from the overlay by taps.
class InspectorTest : public OverlayTest {
protected:
    InspectorTest() {
        table = New<SceneObject>("Table");
        for (const char* name : {"Die 1", "Die 2", "Die 3"}) {
            dice.push_back(New<SceneObject>(name, table->transform()));
        }
        // These three values have exact binary forms, so their texts in the inspector can be
        // compared literally, as "1.5", "-2" and "0.25".
        dice[1]->transform().SetLocalPosition({1.5f, -2, 0.25f});
        New<SceneObject>("Pip", dice[1]->transform());
        dice[0]->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Cube());
        dieRenderer = dice[0]->AddComponent<MeshRenderer>();
        shared = New<Material>(Shader::Find("Unlit/Color"));
        dieRenderer->SetSharedMaterial(shared);

        board = New<SceneObject>("Board")->AddComponent<Canvas>();
        tray = New<SceneObject>("Tray", board->transform())->AddComponent<Canvas>();
        tray->SetOverrideSorting(true);
        tray->SetSortingOrder(7);
        RunFrames(1);
    }

    void OpenInspector() const {
        // OpenProfilerMenu leaves the overlay open. The second run of switch taps closes it again,
        // so that later taps reach the inspector and not the overlay.
        Tap(*OpenProfilerMenu("Scene inspector"));
        TapSwitch();
        RunFrames(1);
    }

    /// The active rows in their order on screen, by the names of their objects.
    static std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& child : ZSceneHierarchy::statictreeContent()->sceneObject().Children()) {
            const Ref<ZSceneTreeNode> row = child->GetComponent<ZSceneTreeNode>();
            // Pooled rows remain children of the content and are told apart only by being
            // inactive; without this check, folded rows would still be listed. A row whose object
            // has been destroyed is shown as "-" so that it stands out in a comparison.
            if (row && child->ActiveSelf()) {
                names.push_back(row->treeTargetObj() ? row->treeTargetObj()->Name() : "-");
            }
        }
        return names;
    }

    static Ref<ZSceneTreeNode> RowOf(const std::string& name) {
        for (const Ref<SceneObject>& child : ZSceneHierarchy::statictreeContent()->sceneObject().Children()) {
            const Ref<ZSceneTreeNode> row = child->GetComponent<ZSceneTreeNode>();
            // The object is tested before its name is read, since a row can outlive the object it
            // shows. The first match wins, so names must be unique among the visible rows, and a
            // name that is not visible gives null.
            if (row && child->ActiveSelf() && row->treeTargetObj() && row->treeTargetObj()->Name() == name) {
                return row;
            }
        }
        return nullptr;
    }

    static void Press(const Weak<Button>& button) { Tap(*button.Lock()); }

    /// Label and text of every field of a block.
    static std::vector<std::pair<std::string, std::string>> Fields(const ZComponentDrawer& block) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const Ref<ZPropertyInput>& field :
             block.componentDetailObj.Lock()->transform().GetComponentsInChildren<ZPropertyInput>(true)) {
            fields.emplace_back(field->titleName.Lock()->GetText(), field->input.Lock()->GetText());
        }
        return fields;
    }

    Ref<SceneObject> table;
    std::vector<Ref<SceneObject>> dice;
    Ref<MeshRenderer> dieRenderer;
    Ref<Material> shared;
    Ref<Canvas> board;
    Ref<Canvas> tray;
};

TEST_F(InspectorTest, TheTreeListsTheSceneAndExpandsChildrenDirectlyBelowTheirRow) {
    OpenInspector();
    ASSERT_TRUE(SceneInspectorItem::panel());
    EXPECT_EQ(SceneInspectorItem::panel()->Name(), ZSceneHierarchy::PanelName);
    EXPECT_TRUE(SceneInspectorItem::panel()->SurvivesLoads());
    Shot("inspector-tree");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"EventSystem", "Table", "Board"}))
        << "the scene's roots, without the objects kept across loads";
    EXPECT_TRUE(RowOf("Table")->expandImgTrans.Lock()->sceneObject().ActiveSelf());
    EXPECT_FALSE(RowOf("EventSystem")->expandImgTrans.Lock()->sceneObject().ActiveSelf())
        << "no children, no arrow";

    Press(RowOf("Table")->btnExpandOrFoldout);
    Press(RowOf("Die 2")->btnExpandOrFoldout);
    Shot("inspector-expanded");
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"EventSystem", "Table", "Die 1", "Die 2", "Pip", "Die 3", "Board"}));
    // The pip is two levels deep and each level takes 10 off the full width of 400, which leaves
    // 380.
    EXPECT_EQ(RowOf("Pip")->rect.Lock()->SizeDelta(), Vector2(380, 30));

    // Die 2 is still expanded at this point. Folding the table has to collect the grandchild row
    // too, not just the direct children, or Pip would stay behind without its parent.
    Press(RowOf("Table")->btnExpandOrFoldout);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"EventSystem", "Table", "Board"}));
    EXPECT_EQ(ZSceneHierarchy::PooledCount(), 4) << "the three dice and the pip went back to the pool";
    // The count includes the inactive pooled rows. If expanding created rows instead of reusing
    // them, the number of children would grow past it.
    const std::size_t rowObjects = ZSceneHierarchy::statictreeContent()->sceneObject().Children().size();

    Press(RowOf("Table")->btnExpandOrFoldout);
    EXPECT_EQ(ZSceneHierarchy::statictreeContent()->sceneObject().Children().size(), rowObjects)
        << "expanding again reuses the pooled rows";
    // One of these rows was expanded when it went to the pool. If it kept that flag, the first
    // press on it would fold instead of expand.
    for (const char* name : {"Die 1", "Die 2", "Die 3"}) {
        EXPECT_FALSE(RowOf(name)->isExpand) << name << ": a reused row comes back folded";
    }
    Press(RowOf("Die 2")->btnExpandOrFoldout);
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"EventSystem", "Table", "Die 1", "Die 2", "Pip", "Die 3", "Board"}))
        << "one press expands a reused row";
}

TEST_F(InspectorTest, RowsSwitchAndDestroyTheirObjectsAndNeverEnterThePoolTwice) {
    OpenInspector();
    Press(RowOf("Table")->btnExpandOrFoldout);
    const Ref<ZSceneTreeNode> first = RowOf("Die 1");
    EXPECT_TRUE(first->activeState.Lock()->IsOn());
    Tap(*first->activeState.Lock());
    EXPECT_FALSE(dice[0]->ActiveSelf());

    // Folding and expanding makes the rows read their objects afresh while the parent is off. Die
    // 2 is then inactive in the hierarchy but still active by its own flag, and the toggle must
    // follow the latter.
    table->SetActive(false);
    Press(RowOf("Table")->btnExpandOrFoldout);
    Press(RowOf("Table")->btnExpandOrFoldout);
    EXPECT_TRUE(RowOf("Die 2")->activeState.Lock()->IsOn()) << "a row shows its object's own flag";
    table->SetActive(true);

    Press(RowOf("Die 3")->btnDestroy);
    RunFrames(1);
    EXPECT_FALSE(dice[2]);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"EventSystem", "Table", "Die 1", "Die 2", "Board"}));
    // The row is fetched before its object is destroyed, because RowOf can no longer find it by
    // name afterwards. The destruction bypasses the inspector, so the row learns of it only when
    // it is pressed.
    const Ref<ZSceneTreeNode> second = RowOf("Die 2");
    DestroyImmediate(dice[1]);
    Press(second->btnExpandOrFoldout);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"EventSystem", "Table", "Die 1", "Board"}))
        << "a row whose object has gone returns to the pool";
    const int pooled = ZSceneHierarchy::PooledCount();
    // The rows of Die 2 and Die 3 are already in the pool, so folding may add the row of Die 1
    // alone. A higher count would mean that a row had been returned twice.
    Press(RowOf("Table")->btnExpandOrFoldout);
    EXPECT_EQ(ZSceneHierarchy::PooledCount(), pooled + 1) << "only the row still held goes back";

    std::vector<const ZSceneTreeNode*> handedOut;
    for (int row = 0; row < ZSceneHierarchy::PooledCount() + 1; ++row) {
        handedOut.push_back(ZSceneHierarchy::GetTreeNode().Get());
    }
    // adjacent_find only compares neighbours, so the pointers are sorted first to bring equal ones
    // side by side.
    std::ranges::sort(handedOut);
    EXPECT_EQ(std::ranges::adjacent_find(handedOut), handedOut.end()) << "no row is handed out twice";
}

TEST_F(InspectorTest, RowsNarrowWithDepthDownToAFloor) {
    OpenInspector();
    const Ref<ZSceneTreeNode> row = ZSceneHierarchy::GetTreeNode();
    // The width is 400 - 10 * depth and never less than 100. Depth 30 lands exactly on the floor,
    // while depth 45 would come out at -50 without it.
    const std::vector<std::pair<int, float>> widths = {{0, 400}, {10, 300}, {30, 100}, {45, 100}};
    for (const auto& [depth, width] : widths) {
        row->SetData(table, depth);
        EXPECT_EQ(row->rect.Lock()->SizeDelta(), Vector2(width, 30)) << "depth " << depth;
    }
}

TEST_F(InspectorTest, AWindowShowsEveryComponentsValuesWithoutChangingThem) {
    OpenInspector();
    Press(RowOf("Table")->btnExpandOrFoldout);
    Press(RowOf("Die 2")->btnDetail);
    const Ref<ZGoInspector> window =
        SceneInspectorItem::panel()->transform().GetComponentInChildren<ZGoInspector>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->titleName.Lock()->GetText(), "Die 2");
    const auto blocks = window->mainContent.Lock()->GetComponentsInChildren<ZComponentDrawer>(true);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->componentName.Lock()->GetText(), "Transform");
    EXPECT_FALSE(blocks[0]->componentDetailObj.Lock()->ActiveSelf()) << "a block starts folded";
    Tap(*blocks[0]->btnExpandDetail.Lock());
    Shot("inspector-transform");
    const auto fields = Fields(*blocks[0]);
    const auto has = [&fields](const std::string& label, const std::string& text) {
        return std::ranges::find(fields, std::pair(label, text)) != fields.end();
    };
    EXPECT_TRUE(has("LocalPosition.x", "1.5") && has("LocalPosition.y", "-2") &&
                has("LocalPosition.z", "0.25"));
    // The window must be gone before the next one opens, because the lookup below asks for a
    // single ZGoInspector under the panel and could find the old one. The extra frame lets the
    // destruction finish, after which the reference tests false.
    Tap(*window->btnClose.Lock());
    RunFrames(1);
    EXPECT_FALSE(window);

    Press(RowOf("Die 1")->btnDetail);
    const Ref<ZGoInspector> die =
        SceneInspectorItem::panel()->transform().GetComponentInChildren<ZGoInspector>();
    std::vector<std::string> names;
    // The inactive ones are included. Blocks are expected in the order in which the components
    // were added, with the transform first.
    for (const auto& block : die->mainContent.Lock()->GetComponentsInChildren<ZComponentDrawer>(true)) {
        names.push_back(block->componentName.Lock()->GetText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Transform", "MeshFilter", "MeshRenderer"}));
    // The comparison is by identity. A renderer that had been given its own copy of the material
    // would no longer refer to the one the fixture assigned.
    EXPECT_EQ(dieRenderer->SharedMaterial(), shared) << "showing a renderer gives it no copy of its material";
    Tap(*die->btnClose.Lock());

    Press(RowOf("Board")->btnExpandOrFoldout);
    Press(RowOf("Tray")->btnDetail);
    const Ref<ZGoInspector> trayWindow =
        SceneInspectorItem::panel()->transform().GetComponentInChildren<ZGoInspector>();
    Ref<ZComponentDrawer> canvasBlock;
    for (const auto& block :
         trayWindow->mainContent.Lock()->GetComponentsInChildren<ZComponentDrawer>(true)) {
        if (block->componentName.Lock()->GetText() == "Canvas") {
            canvasBlock = block;
        }
    }
    ASSERT_TRUE(canvasBlock);
    // The block has not been expanded, yet its fields are already filled; Fields reads them
    // because it includes inactive children. The labels are compared letter by letter, including
    // the spelling of "sorttingLayer".
    EXPECT_EQ(Fields(*canvasBlock),
              (std::vector<std::pair<std::string, std::string>>{{"pixelPerfect", "False"},
                                                                {"overrideSorting", "True"},
                                                                {"sorttingLayer", "Default"},
                                                                {"sortingOrder", "7"}}))
        << "a nested canvas shows its sorting only";
}

} // namespace
} // namespace Testing
