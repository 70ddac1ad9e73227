/*
 * Follows panels from the request for a template to the end of their load steps, using templates
 * and Lua scripts from the test package. Loading is asynchronous: a request returns a panel at
 * once, its instance appears some frames later, the script's preload wait and OnInit follow, and
 * the panel then counts as loaded. The tests step in at chosen points of that path with a hide, a
 * second load, a destruction or a missing template. The last two cover waiting for assets and
 * switching between named groups of nodes. The Lua globals PreloadSeconds and Events are how a
 * test slows the script down and sees what it did.
 */
#include "canvas/rect_transform.h"
#include "core/system/system_manager.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/lua_host_test.h"
#include "ui/adapt/special_screen_adapter.h"
#include "ui/base/panel_manager.h"
#include "ui/base/prefab_content_manager.h"
#include "ui/base/ui_screen.h"
#include "ui/menu_panel.h"

#include <limits>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A stage's UI root with a panel manager, over a package whose bundle "tests" holds the panel templates and
/// whose scripts hold their behaviours.
class PanelTest : public LuaHostTest {
protected:
    PanelTest() : LuaHostTest({"tests/ui/panels"}) {
        // The system object hosts the panels' load steps; switched off, it starts no services.
        Spawn<SystemManager>("SystemManager")->SetEnabled(false);
        const auto root = New<SceneObject>("UIList");
        root->AddComponent<RectTransform>();
        // panels already exists here, because member initializers run before the constructor's
        // body.
        panels->Initialize(Ref<Transform>(root->transform()));
    }

    // Booting is done here and not in the constructor because a fatal assertion needs a function
    // that returns void, and a failure here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(Boot()); }

    // The capital in "Tests" is harmless: the descriptor lowers its path, so this names the same
    // bundle as "tests" elsewhere.
    static Ref<PanelDescriptor> Menu() { return New<PanelDescriptor>("Tests", "Menu"); }

    // Reads the Lua list Events as strings and then replaces it with an empty one, so a second
    // call returns just what was recorded in between.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> events;
        for (const Value& event : Evaluate("Events").AsObject<LuaTable>()->ToArray()) {
            events.push_back(event.AsString());
        }
        host->GetState().DoString("Events = {}");
        return events;
    }

    Ref<PanelManager> panels = New<PanelManager>();
};

TEST_F(PanelTest, ALoadedTemplateIsPlacedBoundScriptedAndShownOnceItsStepsEnd) {
    std::vector<std::string> notified;
    const Ref<MenuPanel> panel = panels->AddPanel<MenuPanel>(Menu());
    // The load cannot have ended yet, as no frame has run since AddPanel, so a listener added now
    // still hears of it.
    panel->AddLoadedNotify([&](Ref<UIPanel> loaded, Ref<SceneObject> instance) {
        notified.push_back(loaded->sceneObject().Name() + " " + instance->Name());
    });
    EXPECT_EQ(panel->sceneObject().Name(), "Menu");
    EXPECT_EQ(panel->sceneObject().ParentObject(), &panels->UIRoot()->sceneObject());
    ASSERT_TRUE(RunUntil([&] { return panel->Loaded(); }));

    const Ref<SceneObject> instance = panel->PanelGO();
    EXPECT_EQ(instance->ParentObject(), &panel->sceneObject());
    // The object is renamed in the course of the load, from the template's name to one with the
    // class in front. The notification recorded below already sees the new name.
    EXPECT_EQ(panel->sceneObject().Name(), "[MenuPanel] Menu");
    EXPECT_TRUE(instance->GetComponent<SafeAreaRootAdapter>());
    EXPECT_EQ(instance->GetComponent<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>()->scriptName,
              "MenuBehaviour");
    // Title was bound by name, through the property that MenuPanel marks, to the child of the
    // fresh instance.
    EXPECT_EQ(panel->Title.Get(),
              ZqUIBehaviour::GetChild(Ref<Transform>(instance->transform()), "Title").Get());
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"preload"});
    EXPECT_EQ(notified, std::vector<std::string>{"[MenuPanel] Menu Menu(Clone)"});
    EXPECT_TRUE(panel->sceneObject().ActiveSelf());
}

TEST_F(PanelTest, ASecondLoadBegunBeforeTheFirstEndsLeavesEachTemplateItsOwnBehaviour) {
    const Ref<MenuPanel> panel = panels->AddPanel<MenuPanel>(Menu());
    // No frame has passed, so both loads are under way in one panel. A script name kept per panel
    // instead of per load would be overwritten here, and the Menu instance would get the wrong
    // behaviour or none.
    panel->LoadPanel("tests", "Plain", "");
    RunFrames(30);
    const Ref<SceneObject> menu = ZqUIBehaviour::GetChild(Ref<Transform>(panel->transform()), "Menu(Clone)");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ZqUIBehaviour::GetChild(Ref<Transform>(panel->transform()), "Plain(Clone)"));
    const auto binder = menu->GetComponent<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>();
    ASSERT_TRUE(binder);
    EXPECT_EQ(binder->scriptName, "MenuBehaviour");
}

TEST_F(PanelTest, AHideDuringThePreloadWaitLetsTheStepsEndHidden) {
    // The longer preload opens a gap in which the instance exists but the panel is not loaded;
    // waiting for PanelGO instead of Loaded lands in that gap.
    host->GetState().DoString("PreloadSeconds = 0.5");
    const Ref<MenuPanel> panel = panels->AddPanel<MenuPanel>(Menu());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(panel->PanelGO()); }));
    panel->Hide();
    EXPECT_FALSE(panel->sceneObject().ActiveSelf());
    // The load steps go on although the panel's own object is inactive, so OnInit still runs once.
    // Their end must not show the panel again, since the hide came later than the request.
    ASSERT_TRUE(RunUntil([&] { return panel->Loaded(); }, 5));
    EXPECT_EQ(panel->inits, 1);
    EXPECT_FALSE(panel->sceneObject().ActiveSelf());
    EXPECT_TRUE(panel->PanelGO()->ActiveSelf()) << "the instance keeps its own state";

    // Destroying a panel ends its steps.
    const Ref<MenuPanel> doomed = panels->AddPanel<MenuPanel>(Menu());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(doomed->PanelGO()); }));
    Destroy(Ref<SceneObject>(doomed->sceneObject()));
    RunFrames(30);
    // A Ref to a destroyed object tests as false, so Stored is used to reach the count that the
    // object still holds.
    EXPECT_EQ(doomed.Stored()->inits, 0);
}

TEST_F(PanelTest, EffectsSwitchedOffWhileLoadingComeBackAfterAHideAndAShow) {
    host->GetState().DoString("PreloadSeconds = 0.5");
    const Ref<MenuPanel> panel = panels->AddPanel<MenuPanel>(Menu());
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(panel->PanelGO()); }));
    const Ref<SceneObject> glow = ZqUIBehaviour::GetChild(Ref<Transform>(panel->transform()), "Glow");
    EXPECT_FALSE(glow->ActiveSelf()) << "the template's effects wait for the panel to show";
    const auto outside = New<SceneObject>("Sparkle");
    // This object carries the effect tag but lies outside the panel, which tells apart what a hide
    // may touch and what a show brings back.
    outside->SetTag(UIPanel::EFFECT_HIDE_TAG);

    // The load has already switched Glow off, so this hide finds it inactive. If the hide recorded
    // active effects alone and dropped the earlier record, the show below would leave Glow dark.
    panel->Hide();
    EXPECT_TRUE(outside->ActiveSelf()) << "only effects below the panel are switched off";
    outside->SetActive(false);
    panel->Show();
    EXPECT_TRUE(glow->ActiveSelf()) << "a later hide does not forget what the load switched off";
    EXPECT_TRUE(outside->ActiveSelf()) << "tagged objects outside the panel come back too";
    EXPECT_TRUE(panel->sceneObject().ActiveSelf());
}

TEST_F(PanelTest, AFailedLoadReportsAndNeverCountsAsLoaded) {
    int errors = 0;
    int loaded = 0;
    const auto object = New<SceneObject>("Broken", *panels->UIRoot());
    // The object is supplied by the caller here, and the bundle exists but holds no template
    // "Missing". The error callback therefore runs during the following frames and the loaded
    // callback stays silent.
    const Ref<UIPanel> panel = PanelManager::ShowPanel(
        TypeOf<MenuPanel>(), New<PanelDescriptor>("tests", "Missing"), object,
        [&](Ref<UIPanel>, Ref<SceneObject>) { ++loaded; }, [&] { ++errors; });
    RunFrames(10);
    TakeErrors();
    EXPECT_EQ(std::tuple(errors, loaded, panel->Loaded()), std::tuple(1, 0, false));

    // With no descriptor there is nothing to wait for: the second error is counted before
    // ShowPanel returns, without a frame in between.
    const Ref<UIPanel> empty = PanelManager::ShowPanel(TypeOf<MenuPanel>(), nullptr,
                                                       New<SceneObject>("Empty"), {}, [&] { ++errors; });
    EXPECT_EQ(errors, 2) << "no descriptor reports at once";
    // An object that already carries a panel of this class gives that panel back instead of
    // getting a second one, even after its load failed.
    EXPECT_EQ(PanelManager::ShowPanel(TypeOf<MenuPanel>(), nullptr, object).Get(), panel.Get());
}

TEST_F(PanelTest, ANewScreenReplacesTheOldAndLiesBeneathThePanels) {
    // A panel without a descriptor loads nothing and keeps the plain class name. It is added
    // before both screens, so sibling index 0 for the second screen shows that the screen was
    // moved beneath it.
    const Ref<UIPanel> side = panels->AddPanel<MenuPanel>(nullptr);
    const Ref<LuaScreen> first = panels->ShowScreenPanel<LuaScreen>(Menu());
    // Closing the current screen does not destroy it; it goes when the next screen takes its
    // place.
    first->Close();
    RunFrames();
    EXPECT_TRUE(first);
    const Ref<LuaScreen> second = panels->ShowScreenPanel<LuaScreen>(New<PanelDescriptor>("tests", "Plain"));
    RunFrames();
    EXPECT_FALSE(first);
    EXPECT_EQ(panels->ScreenPanel().Get(), second.Get());
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(side->sceneObject().Name(), "MenuPanel");
    ASSERT_TRUE(RunUntil([&] { return second->Loaded(); }));
    EXPECT_EQ(second->PanelGO()->GetComponents<SafeAreaRootAdapter>().size(), 1u);
    EXPECT_FALSE(second->GetLuaBehaviour()) << "Plain has no script";

    panels->ClearAllPanel();
    RunFrames();
    EXPECT_EQ(panels->UIRoot()->ChildCount(), 0);
    EXPECT_EQ(New<PanelDescriptor>("Ui/Shop", "ShopMain", "Shop")->Path, "ui/shop");
}

TEST_F(PanelTest, WaitingForAssetsEndsWhenTheyAreLoadedOrAtTheWholeSecondDeadline) {
    const Ref<MenuPanel> panel = panels->AddPanel<MenuPanel>(nullptr);
    // Starts a wait and counts the frames until it ends, giving up at 100. A result of 0 means
    // that the routine ended within StartRoutine, and 100 means that it was still waiting.
    const auto steps = [&](float overTime) {
        const RoutineHandle wait = runner->StartRoutine(panel->WaitForLoadingOver(overTime));
        int frames = 0;
        while (!wait->IsDone() && frames < 100) {
            RunFrames();
            ++frames;
        }
        return frames;
    };
    EXPECT_EQ(steps(0), 0) << "nothing to wait for";

    const Ref<LoadedAsset> pending = New<LoadedAsset>("tests", "Menu", false);
    // A null asset is accepted by the list.
    panel->addToLoadingWaitList(nullptr);
    panel->addToLoadingWaitList(pending);
    // The limit is cut to whole seconds, so 0.5 becomes 0 and the wait ends at once although the
    // asset is still pending.
    EXPECT_EQ(steps(0.5f), 0) << "below a second the deadline is now";
    // A wait takes the list over when it starts, so the asset has to be added again before the
    // next one. That is also why the list is empty at the end, after waits that did not finish.
    panel->addToLoadingWaitList(pending);
    EXPECT_EQ(steps(-1), 100) << "no deadline";
    // Neither value fits a 64-bit integer, and a plain cast to whole seconds would be undefined.
    // Both have to act as a limit that is not reached.
    for (const float endless : {std::numeric_limits<float>::infinity(), 3e38f}) {
        panel->addToLoadingWaitList(pending);
        EXPECT_EQ(steps(endless), 100) << endless << " seconds are not yet over";
    }
    EXPECT_FALSE(panel->assetLoadingWaitList);
}

TEST_F(PanelTest, SwitchingToAnUnknownStateHidesEveryNode) {
    const auto root = New<SceneObject>("Content");
    const Ref<PrefabContentManager> content = root->AddComponent<PrefabContentManager>();
    const Ref<PSyncObject> a = New<SceneObject>("A", root->transform())->AddComponent<PSyncObject>();
    const Ref<PSyncObject> b = New<SceneObject>("B", root->transform())->AddComponent<PSyncObject>();
    // Each node belongs to one state, so a switch must turn its own node on and the other off.
    for (const auto& [name, node] : {std::pair("open", a), std::pair("closed", b)}) {
        const auto state = New<PrefabContentManager::StatedNodeCollection>();
        state->state = name;
        state->nodeList = {Weak<PSyncObject>(node)};
        content->states.push_back(state);
    }
    content->SwitchState("open");
    EXPECT_EQ(std::pair(a->sceneObject().ActiveSelf(), b->sceneObject().ActiveSelf()),
              std::pair(true, false));
    // No collection has this name, so no node is turned on, yet the name is still stored as the
    // current state.
    content->SwitchState("nowhere");
    EXPECT_EQ(std::pair(a->sceneObject().ActiveSelf(), b->sceneObject().ActiveSelf()),
              std::pair(false, false));
    EXPECT_EQ(content->CurrentState(), "nowhere");
}

} // namespace
} // namespace Testing
