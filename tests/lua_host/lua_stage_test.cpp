/*
 * Drives the game from its start to Lua stages on the screen and checks switching, failure and
 * restart of the VM. Two ways in are covered: LuaStageTest starts from an entered game, and
 * LauncherPathTest goes through the launcher's object. The stage scripts write what happens to
 * them into a Lua table named Journal, which the tests read back next to the log file and the
 * reported errors. Stages load over several frames, so a test waits until the stage is shown
 * before it looks at it.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "assets/resources/resource_util.h"
#include "assets/service/asset_service.h"
#include "assets/service/scene_loader.h"
#include "assets/shaders/shader_manager.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "client/client_application.h"
#include "client/client_game_system.h"
#include "core/callbacks/event_manager.h"
#include "core/log/diagnostic.h"
#include "core/routines/custom_time_manager.h"
#include "core/services/services.h"
#include "core/stage_package.h"
#include "lua_host/entered_game_test.h"
#include "lua_host/events/event_center.h"
#include "lua_host/vm/u_lua_manager.h"
#include "media/camera/zq_camera_manager.h"
#include "net/images/download_service.h"
#include "runtime/text.h"
#include "shell/game/lua_base_stage.h"
#include "shell/launch/game_lancher.h"
#include "shell/stages/stage_runner.h"
#include "support/engine_test.h"
#include "ui/popups/ui_overlay.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using LuaFramework::ULuaManager;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using ZqLua::LuaBaseStage;

// Packs the stage folder flat: Lua files go to the script bundle, other files to "ui/title". The
// two scenes are written here because they need no more than a name and an optional child.
Files StageScripts() {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() / "tests/lua_host/stages")) {
        const std::string bundle = entry.path().extension() == ".lua" ? "luascript" : "ui/title";
        files["bundles/" + bundle + "/" + entry.path().filename().string()] = ReadFile(entry.path());
    }
    // A first stage comes with a scene of its name.
    files["bundles/scene/titlestage/TitleStage.scene"] = R"({"children": [{"name": "Table"}]})";
    files["bundles/scene/secondstage/SecondStage.scene"] = R"({"children": []})";
    return files;
}

class LuaStageTest : public EnteredGameTest {
protected:
    LuaStageTest() : EnteredGameTest(StageScripts()) {}

    // Empty while there is no stage, and also when the current one is not a Lua stage.
    Ref<LuaBaseStage> Current() const { return system->GetStage().As<LuaBaseStage>(); }

    // The name alone does not tell that a stage is ready, so the stage runner must have finished
    // loading too. Both the runner and the stage can still be missing in the first frames, hence
    // the checks before they are used.
    [[nodiscard]] bool RunUntilShown(const std::string& name) {
        return RunUntil([&] {
            const Ref<StageRunner> runner = Services::getStageRunner().As<StageRunner>();
            return runner && Current() && Current()->stageName == name && !runner->IsLoading();
        });
    }

    static Value Evaluate(const std::string& expression) {
        return ULuaManager::instance()->GetState().DoString("return " + expression).at(0);
    }

    // The entries travel as one string joined by commas, so an entry must not contain a comma
    // itself.
    static std::vector<std::string> Journal() {
        return Split(Evaluate("table.concat(Journal, ',')").AsString(), ",");
    }

    static std::string LogText() { return ReadFile(Diagnostic::CurrentFilePath()); }

    // Set after the base class has been constructed, so the game has been entered by then; it may
    // still be empty, which the first test asserts against.
    const Ref<ClientGameSystem> system = ClientGameSystem::Instance();
};

TEST_F(LuaStageTest, TheFirstStageThatTheMainScriptNamesShowsOnceTheServicesAndTheVmAreUp) {
    ASSERT_TRUE(system);
    // Empty at this point and "TitleStage" once the stage shows: the name comes from the main
    // script during start-up and not from the test.
    EXPECT_TRUE(system->firstStage.empty());
    ASSERT_TRUE(RunUntilShown("TitleStage"));
    EXPECT_EQ(system->firstStage, "TitleStage");

    // The services were added, and waited for, in their order.
    std::vector<std::string> services;
    // Components come in the order they were added, so this list shows the start order.
    // ZqActionBehaviour is asked for separately, to take it in whether or not it counts as a
    // ServiceBehaviour.
    for (const Ref<Component>& component : system->sceneObject().Components()) {
        if (component.As<ServiceBehaviour>() || component.As<ZqAction::ZqActionBehaviour>()) {
            services.push_back(component->GetType().Name());
        }
    }
    EXPECT_THAT(services, ElementsAre("ZqActionBehaviour", "AssetService", "SceneLoader", "EventManager",
                                      "ShaderManager", "ZqCameraManager", "CustomTimeManager", "StageRunner",
                                      "DownloadService"));
    EXPECT_TRUE(Services::GetService<AssetsReferenceService>());
    EXPECT_TRUE(Services::getStageRunner().As<StageRunner>()->Transition());
    EXPECT_TRUE(Services::getCameraManager());

    // "enter" stands last: the stage is entered after its panel has loaded and the waiting part of
    // its UI has run through.
    EXPECT_THAT(Journal(), ElementsAre("new", "world", "panel", "ui true", "ui waited", "enter"));
    EXPECT_EQ(Evaluate("Title.gameObject.Name").AsString(), "[Stage]TitleStage");
    EXPECT_TRUE(Evaluate("Title.stage == ZqLua.LuaGameSystem.Instance:GetStage()").AsBool());
    const Ref<LuaScreen> panel = Current()->panelRoot();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Loaded());
    EXPECT_EQ(panel->sceneObject().Name(), "[LuaScreen] TitlePanel");
    EXPECT_EQ(panel->transform().Parent(), Current()->UIList());
    EXPECT_EQ(Current()->UnloadDelay(), -1);
    EXPECT_THAT(LogText(), HasSubstr("SystemManager: Initialize end"));
}

TEST_F(LuaStageTest, AFailedScreenPanelOrUIIsLoggedAndTheNextSwitchGoesOn) {
    ASSERT_TRUE(RunUntilShown("TitleStage"));
    system->ShowLuaStage("LostPanelStage", false);
    ASSERT_TRUE(RunUntilShown("LostPanelStage"));
    // A missing panel is reported but does not stop the stage, which still shows and writes "lost
    // entered".
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("ui/lost")));
    EXPECT_THAT(LogText(),
                HasSubstr("the screen panel ui/lost|LostPanel of the stage LostPanelStage did not load"));
    EXPECT_THAT(Journal(), Contains("lost entered"));

    system->ShowLuaStage("ThrowingStage", false);
    // A stage whose UI throws does not become the current one, so there is nothing to wait for by
    // name. A few frames let the failure happen, and the stage before it stays.
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the UI of this stage cannot be built")));
    EXPECT_EQ(Current()->stageName, "LostPanelStage");

    // This switch would hang if the failed one had left the stage runner loading.
    system->ShowLuaStage("SecondStage", false);
    ASSERT_TRUE(RunUntilShown("SecondStage"));
    EXPECT_THAT(Journal(), Contains("second entered"));
}

TEST_F(LuaStageTest, AStageWithoutAUsableClassIsLoggedAndShownWithoutAScript) {
    ASSERT_TRUE(RunUntilShown("TitleStage"));
    // Three ways to have no instance: no script file, a class without a function to create one,
    // and such a function that creates nothing. The first text stops after "NoNewStage, " because
    // the message goes on with further names, so the errors are compared by their beginning.
    const std::pair<std::string, std::string> cases[] = {
        {"NoSuchStage",
         "no stage 'NoSuchStage' (the script bundle has no NoSuchStage.lua; the scripts nearest to "
         "that name: NoNewStage, "},
        {"NoNewStage", "lua class[NoNewStage] no Instance function!"},
        {"EmptyNewStage", "lua class[EmptyNewStage] create instance fail!"},
    };
    for (const auto& [name, error] : cases) {
        system->ShowLuaStage(name, false);
        ASSERT_TRUE(RunUntilShown(name)) << name;
        EXPECT_THAT(TakeErrors(), Contains(testing::StartsWith(error))) << name;
        EXPECT_FALSE(Current()->LuaInstance()) << name;
    }
}

TEST_F(LuaStageTest, RestartsShowTheNamedStageRefuseStagesMeanwhileAndLeaveNothingOfTheOldVm) {
    ASSERT_TRUE(RunUntilShown("TitleStage"));
    // Counts occurrences by splitting: a text found twice cuts the log into three pieces, and 3 -
    // 1 = 2.
    const auto count = [](const std::string& text) { return Split(LogText(), text).size() - 1; };
    RunFrames(10);
    EXPECT_GT(count("tick of the old VM"), 0);
    ZqLua::EventCenter::instance()->trigger("ping", std::vector<Value>());
    // One trigger gives one line, which shows that the listener is in place before the restarts
    // begin. Without it the later comparison of counts would prove nothing.
    EXPECT_EQ(count("ping heard by the old VM"), 1);
    constexpr int Restarts = 20;
    for (int restart = 0; restart < Restarts; ++restart) {
        // The test starts on TitleStage, so even rounds leave TitleStage for SecondStage and odd
        // rounds go back. The global Forever therefore holds a routine in even rounds and nothing
        // in odd ones.
        const std::string next = restart % 2 == 0 ? "SecondStage" : "TitleStage";
        // A weak reference, so that the test itself does not keep the old stage alive; it must be
        // empty once the next stage shows.
        const Weak<LuaBaseStage> old = Current();
        const RoutineHandle routine = Evaluate("Forever").AsObject<RunningRoutine>();
        EXPECT_EQ(static_cast<bool>(routine), restart % 2 == 0) << restart;
        system->RequestRestartLuaVM(next, 0);
        // Asked for while the restart is pending, this stage is turned away with a log line, and
        // the stage named by the restart shows instead.
        system->ShowLuaStage("LostPanelStage", false);
        ASSERT_TRUE(RunUntilShown(next)) << restart;
        EXPECT_FALSE(old) << restart;
        // A routine of the old VM ends at its next step.
        EXPECT_TRUE(!routine || routine->IsDone()) << restart;
    }
    EXPECT_THAT(LogText(),
                HasSubstr("ULuaManager available is false, Ignore request. ShowLuaStage:LostPanelStage"));

    // The timers, listeners and routines of the old VMs are gone with them.
    const std::size_t ticks = count("tick of the old VM");
    const std::size_t pings = count("ping heard by the old VM");
    system->RequestRestartLuaVM("SecondStage", 0);
    ASSERT_TRUE(RunUntilShown("SecondStage"));
    RunFrames(10);
    ZqLua::EventCenter::instance()->trigger("ping", std::vector<Value>());
    EXPECT_EQ(count("tick of the old VM"), ticks);
    EXPECT_EQ(count("ping heard by the old VM"), pings);
}

TEST_F(LuaStageTest, AnEmptyFirstStageShowsNothing) {
    ASSERT_TRUE(RunUntilShown("TitleStage"));
    const Ref<StageRunner> runner = Services::getStageRunner().As<StageRunner>();
    const Ref<StageLoadParams> shown = runner->CurrentStageParams();
    system->firstStage.clear();
    system->EnterGame();
    RunFrames(5);
    // The parameters are still the same object, so no new load was started, not even one of the
    // same stage.
    EXPECT_EQ(runner->CurrentStageParams(), shown);
    EXPECT_EQ(Current()->stageName, "TitleStage");
}

/// The launcher's way in: the packaged application template gives only the application's class, and the
/// launcher's object, which becomes the system object, carries the game context.
class LauncherPathTest : public EngineTest {
protected:
    LauncherPathTest() {
        Files files = StageScripts();
        // The template names SecondStage on purpose: the test expects TitleStage, which shows that
        // the main script's choice wins over the template's.
        files["resources/Prefabs/AppScript.template"] =
            R"({"name": "AppScript", "components": {"ClientApplication": {"firstStage": "SecondStage"}}})";
        Pack(StagePackage(files), {SourceFolder() / "content/base"});
    }

    // This fixture does not derive from LuaHostTest, so it has to close the shared VM itself.
    ~LauncherPathTest() override { ULuaManager::Clear(); }

    // Makes a child with its own canvas, in the form in which the game context expects its UI and
    // pop-up lists.
    static Ref<Transform> Root(SceneObject& parent, const std::string& name) {
        const Ref<SceneObject> root = New<SceneObject>(name, parent.transform());
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        return Ref<Transform>(root->transform());
    }
};

TEST_F(LauncherPathTest, TheMainScriptNamesTheFirstStageAndTheLaunchersObjectHoldsTheContext) {
    const Ref<SceneObject> launcher = New<SceneObject>("Launcher");
    const Ref<ZqPlugins::GameContext> context = launcher->AddComponent<ZqPlugins::GameContext>();
    context->UIList = Root(*launcher, "UIList");
    context->PopList = Root(*launcher, "PopList");
    // Added last, when the context already holds both lists, so the launcher cannot start with a
    // half-filled context.
    launcher->AddComponent<ZqPlugins::GameLancher>();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ClientGameSystem::Instance()); }));
    // What the splash does once its company logo has shown.
    ClientGameSystem::Instance()->EnterGame();

    // The system manager appears some time after EnterGame, so a missing instance counts as not
    // ready yet.
    ASSERT_TRUE(RunUntil([] {
        const Ref<LuaBaseStage> stage = SystemManager::getInstance()
                                            ? SystemManager::getInstance()->GetStage().As<LuaBaseStage>()
                                            : nullptr;
        return stage && stage->Stage_Loaded();
    }));
    // Errors reported on the way up are not what this test is about, so they are taken and
    // dropped.
    TakeErrors();
    const Ref<ClientGameSystem> system = ClientGameSystem::Instance();
    // Compares addresses: the system lives on the launcher's own object and not on a copy, while
    // the launcher component itself is gone from it.
    EXPECT_EQ(&system->sceneObject(), launcher.Get());
    EXPECT_FALSE(launcher->GetComponent<ZqPlugins::GameLancher>());
    EXPECT_EQ(system->GetStageName(), "TitleStage");
    EXPECT_EQ(system->gameContext(), context);
    EXPECT_EQ(UIOverlay::Instance()->TopCanvas(), context->UIList->GetComponent<Canvas>());
    EXPECT_EQ(system->PopManager()->PopRoot(), context->PopList.Lock());
}

} // namespace
} // namespace Testing
