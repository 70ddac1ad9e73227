/*
 * Drives stage switches through SystemManager::showStage and checks them in three records: the
 * steps a noting transition hears, the journal the stages write, and the diagnostic log. The
 * fixture packs a stage template and two scenes, starts an application, waits for its system
 * manager and then hands the transition to the runner found in the services. A switch spreads over
 * frames, so tests wait with RunUntilShown before they read the final state. The last two tests
 * look at single stages instead: the roots a bare stage takes over, and how a pop-up hides a
 * stage.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "canvas/rect_transform.h"
#include "core/journal_stages.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "core/stage_package.h"
#include "core/system/zq_application.h"
#include "runtime/text.h"
#include "shell/stages/stage_runner.h"
#include "support/engine_test.h"
#include "ui/input/zq_graphic_raycaster.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using enum STAGE_STEP;

/// A transition that notes each step it hears and can hold switches back.
class NotingTransition final : public Object, public ITransition {
public:
    std::vector<STAGE_STEP> steps;
    // While false, the runner announces the switch with STAGE_STEP_INIT and then holds it until a
    // test sets this back.
    bool prepared = true;
    // While false, the runner sends no steps and does not wait for prepared either, so a disabled
    // transition cannot hold a switch.
    bool enable = true;

    bool IsPrepared() const override { return prepared; }
    void SetIsPrepared(bool value) override { prepared = value; }
    bool Loaded() const override { return true; }
    void SetLoaded(bool) override {}
    bool Enable() const override { return enable; }
    void SetEnable(bool value) override { enable = value; }
    const std::string& txtContent() const override { return _text; }
    void SettxtContent(std::string text) override { _text = std::move(text); }
    bool OnlyNeedRealyTime() const override { return false; }
    void SetOnlyNeedRealyTime(bool) override {}
    float ShowAnimTime() const override { return 0; }
    void AddEventRaise(const TransitionHandler&) override {}
    void RemoveEventRaise(const TransitionHandler&) override {}
    Steps Initialize() override { co_return; }
    void Show() override {}
    void Hide() override {}
    // Keeps repeats and order, so that an ElementsAre check fails on a step that is sent twice,
    // early or not at all.
    void NotifyStageStep(STAGE_STEP step) override { steps.push_back(step); }

private:
    std::string _text;
};

class StageTest : public EngineTest {
protected:
    // The order counts: the package must be in place before the application spawns and starts to
    // load from it, and the runner is fetched only once the system manager reports that it is
    // initialized.
    StageTest() {
        Pack(StagePackage({{"bundles/scene/lobby/Lobby.scene", R"({"children": [{"name": "Lamp"}]})"},
                           {"bundles/scene/home/Home.scene", R"({"children": []})"}}));
        const Ref<ZqApplication> application = Spawn<ZqApplication>("System");
        system = application->CreateSystemManager<SystemManager>();
        EXPECT_TRUE(RunUntil([&] { return system->initialized(); }));
        runner = Services::getStageRunner().As<StageRunner>();
        runner->SetTransition(transition);
        // The journal is static and outlives a test, so entries left by an earlier test would
        // break the exact comparisons below.
        JournalStage::journal.clear();
    }

    Ref<JournalStage> Current() const { return runner->CurrentStage().As<JournalStage>(); }

    // Asks for an idle runner as well as the right name, because the name alone does not tell that
    // the last steps of the switch are over.
    [[nodiscard]] bool RunUntilShown(const std::string& name) {
        return RunUntil([&] { return Current() && Current()->stageName == name && !runner->IsLoading(); });
    }

    static std::string LogText() { return ReadFile(Diagnostic::CurrentFilePath()); }

    // Passes true to take in inactive children too. The test for emptiness is needed because
    // all_of is true for an empty range, which would report a stage without raycasters as taking
    // input.
    static bool TakesInput(const BaseStage& stage) {
        const auto raycasters = stage.GetComponentsInChildren<ZqGraphicRaycaster>(true);
        return !raycasters.empty() &&
               std::ranges::all_of(raycasters, [](const auto& raycaster) { return raycaster->Enabled(); });
    }

    Ref<SystemManager> system;
    Ref<StageRunner> runner;
    // Initialized in place, so it exists before the constructor's body passes it to the runner.
    const Ref<NotingTransition> transition = New<NotingTransition>();
};

// No frame runs between the two requests, so the second meets a switch that is still going on. It
// must wait its turn: First is carried through to its END before the content of Second loads.
TEST_F(StageTest, TwoRequestsInOneFrameRunInTurn) {
    ASSERT_TRUE(runner);
    EXPECT_EQ(Services::GetSceneRanner(), Ref<IStageRunner>(runner));
    JournalStage::buildFrames = 2;
    SystemManager::showStage<JournalStage>("First", false);
    // Held weakly, since a strong reference would keep First alive and the check for its release
    // below could not pass.
    const Weak<JournalStage> first = Current();
    SystemManager::showStage<JournalStage>("Second", false);
    // First reaches its content step inside the call itself, while Second gets only its INIT and
    // then waits.
    EXPECT_THAT(transition->steps, ElementsAre(STAGE_STEP_INIT, STAGE_STEP_LOAD_CONTENT, STAGE_STEP_INIT));
    // The parameters name the newest request, although First is still being loaded.
    EXPECT_EQ(runner->CurrentStageParams()->SceneName, "Second");

    ASSERT_TRUE(RunUntilShown("Second"));
    // Without a scene load the old stage is left first but released only after the new one is
    // built, so a stage exists until its successor is ready.
    EXPECT_THAT(JournalStage::journal,
                ElementsAre("bind First", "build First", "enter First", "leave First", "bind Second",
                            "build Second", "release First", "enter Second"));
    EXPECT_THAT(transition->steps, ElementsAre(STAGE_STEP_INIT, STAGE_STEP_LOAD_CONTENT, STAGE_STEP_INIT,
                                               STAGE_STEP_END, STAGE_STEP_LOAD_CONTENT, STAGE_STEP_END));
    EXPECT_FALSE(first);
    EXPECT_EQ(system->GetStageName(), "Second");
    EXPECT_EQ(Current()->sceneObject().Name(), "[Stage]Second");

    // It was built hidden and deaf, and is shown and takes input now.
    EXPECT_EQ(Current()->alphaWhileBuilding, 0);
    EXPECT_FALSE(Current()->tookInputWhileBuilding);
    // No CanvasGroup stays behind on a shown stage; the alpha of 0 seen while building must not
    // outlast the switch.
    EXPECT_FALSE(Current()->GetComponent<CanvasGroup>());
    EXPECT_TRUE(TakesInput(*Current()));
    EXPECT_TRUE(Current()->Stage_Loaded());
    EXPECT_THAT(LogText(), HasSubstr("[Stage]Second is shown"));
    EXPECT_THAT(LogText(), HasSubstr("ms] at:Second"));
}

// Broken gets as far as its binding and then throws. The runner must become idle again, keep Good
// as the current stage with its input on, and remove the object made for Broken.
TEST_F(StageTest, AStageWhoseLoadThrowsDoesNotBlockTheNext) {
    SystemManager::showStage<JournalStage>("Good", false);
    ASSERT_TRUE(RunUntilShown("Good"));
    const Weak<JournalStage> good = Current();

    SystemManager::showStage<BrokenStage>("Broken", false);
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the world of Broken is broken")));
    EXPECT_FALSE(runner->IsLoading());
    // Good can still come back here because a stage is released only after its successor has been
    // built.
    EXPECT_EQ(Current(), good.Lock());
    EXPECT_TRUE(TakesInput(*Current()));
    EXPECT_FALSE(SceneObject::Find("[Stage]Broken"));
    EXPECT_THAT(LogText(), HasSubstr("StageRunner: the stage Broken failed to load"));

    SystemManager::showStage<JournalStage>("Next", false);
    ASSERT_TRUE(RunUntilShown("Next"));
    EXPECT_FALSE(good);
    // Good is left twice, once for Broken and once for Next, with no second "enter" between them:
    // a failed switch restores the old stage without entering it again. It is released just once,
    // after Next is built.
    EXPECT_THAT(JournalStage::journal, ElementsAre("bind Good", "build Good", "enter Good", "leave Good",
                                                   "bind Broken", "break Broken", "leave Good", "bind Next",
                                                   "build Next", "release Good", "enter Next"));
}

TEST_F(StageTest, AnUnpreparedTransitionHoldsSwitchesAndADisabledOneHearsNothing) {
    transition->prepared = false;
    SystemManager::showStage<JournalStage>("Held", false);
    RunFrames(5);
    EXPECT_FALSE(Current());
    // Five frames bring no step beyond INIT, so the hold comes before any content is loaded.
    EXPECT_THAT(transition->steps, ElementsAre(STAGE_STEP_INIT));
    transition->prepared = true;
    ASSERT_TRUE(RunUntilShown("Held"));

    // Both flags go off together on purpose. If the runner still asked a disabled transition
    // whether it is prepared, Quiet would never be shown.
    transition->enable = false;
    transition->prepared = false;
    transition->steps.clear();
    SystemManager::showStage<JournalStage>("Quiet", false);
    ASSERT_TRUE(RunUntilShown("Quiet"));
    EXPECT_THAT(transition->steps, testing::IsEmpty());
}

TEST_F(StageTest, ASceneLoadReleasesTheOldStageFirstAndMarksSavedStages) {
    // With no current stage there is nothing to save, so the push logs a message and changes
    // nothing that the later pops would find.
    runner->PushStage();
    EXPECT_THAT(LogText(), HasSubstr(" can not push stage, current stage null...! "));
    SystemManager::showStage<JournalStage>("Home", false);
    ASSERT_TRUE(RunUntilShown("Home"));
    runner->PushStage();
    // Read right after the push, before any scene load: Home can still be shown again without one.
    // The pop further down shows that this changes once Lobby has loaded its scene.
    EXPECT_FALSE(runner->CurrentStageParams()->BNeedSceneLoad);

    transition->steps.clear();
    SystemManager::showStage<JournalStage>("Lobby", true);
    ASSERT_TRUE(RunUntilShown("Lobby"));
    EXPECT_TRUE(SceneObject::Find("Lamp"));
    EXPECT_THAT(transition->steps, ElementsAre(STAGE_STEP_INIT, STAGE_STEP_START, STAGE_STEP_LOAD_SCENE,
                                               STAGE_STEP_LOAD_CONTENT, STAGE_STEP_END));
    EXPECT_THAT(JournalStage::journal, testing::IsSupersetOf({"release Home"}));
    // The journal order is compared by position. It is the reverse of a switch without a scene,
    // where the old stage is released after the new one is built; here it goes before the new one
    // is even bound.
    const auto release = std::ranges::find(JournalStage::journal, "release Home");
    const auto bind = std::ranges::find(JournalStage::journal, "bind Lobby");
    EXPECT_LT(release, bind);
    EXPECT_THAT(LogText(), HasSubstr("Scene load end!"));

    // The saved stage's scene has gone, so showing it again loads its scene.
    transition->steps.clear();
    runner->PopStage();
    ASSERT_TRUE(RunUntilShown("Home"));
    EXPECT_THAT(transition->steps, Contains(STAGE_STEP_LOAD_SCENE));
    // The single push was used up by the pop above, so this one finds the stack empty and only
    // logs.
    runner->PopStage();
    EXPECT_THAT(LogText(), HasSubstr(" pop stage error, stage stack empty. "));
}

TEST_F(StageTest, AStageBorrowsOnlyTheRootsItLacks) {
    const Ref<SceneObject> object = New<SceneObject>("Bare");
    object->AddComponent<RectTransform>();
    const Ref<SceneObject> uiList = New<SceneObject>("UIList", object->transform());
    // An anchor of 0.5 marks this root: had the stage replaced it or stretched it to the full
    // area, the check below would read 1 instead.
    uiList->AddComponent<RectTransform>()->SetAnchorMax({0.5f, 0.5f});
    const Ref<SceneObject> scene = New<SceneObject>("StageScene", object->transform());
    const Ref<BaseStage> stage = object->AddComponent<BaseStage>();

    stage->Initialize();
    EXPECT_EQ(stage->UIList(), Ref<Transform>(uiList->transform()));
    EXPECT_EQ(stage->StageScene(), Ref<Transform>(scene->transform()));
    EXPECT_EQ(uiList->GetComponent<RectTransform>()->AnchorMax(), Vector2(0.5f, 0.5f));
    // The bare object has no PopList, so Initialize has to supply one, placed directly below the
    // stage and stretched over it from (0, 0) to (1, 1).
    const Ref<RectTransform> popList = stage->PopList().As<RectTransform>();
    ASSERT_TRUE(popList);
    EXPECT_EQ(&popList->sceneObject().ParentObject()->transform(), &object->transform());
    EXPECT_EQ(popList->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(popList->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(stage->PanelMgr()->UIRoot(), stage->UIList());
    EXPECT_EQ(stage->PopMgr()->PopRoot(), stage->PopList());
    EXPECT_TRUE(stage->popStackMgr());
    // A frame passes first, so that a deferred destroy has taken effect before the search for what
    // is left of the copied template.
    RunFrames();
    EXPECT_FALSE(SceneObject::Find("StageObject"));

    // Input goes off on every canvas below the stage, inactive ones too.
    const Ref<SceneObject> hidden = New<SceneObject>("Hidden", popList->transform());
    hidden->AddComponent<Canvas>();
    const Ref<ZqGraphicRaycaster> raycaster = hidden->AddComponent<ZqGraphicRaycaster>();
    hidden->SetActive(false);
    stage->setEventEnable(false);
    EXPECT_FALSE(raycaster->Enabled());
    stage->setEventEnable(true);
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(StageTest, ACoveringPopUpHidesTheStageByGroupAlphaWithoutATrace) {
    SystemManager::showStage<JournalStage>("Covered", false);
    ASSERT_TRUE(RunUntilShown("Covered"));
    const Ref<PopManager> stack = Current()->PopMgr();
    const Ref<SceneObject> uiList(&Current()->UIList()->sceneObject());
    const Ref<SceneObject> scene(&Current()->StageScene()->sceneObject());
    // The stage has to have connected both delegates by now; the pop-up manager reaches the
    // stage's roots through them.
    ASSERT_TRUE(stack->HideCurStageDelegate && stack->ShowCurStageDelegate);
    stack->HideCurStageDelegate();
    for (const Ref<SceneObject>& root : {uiList, scene}) {
        ASSERT_TRUE(root->GetComponent<CanvasGroup>()) << root->Name();
        EXPECT_EQ(root->GetComponent<CanvasGroup>()->Alpha(), 0) << root->Name();
    }
    stack->ShowCurStageDelegate();
    // The groups were there only to hide the roots, so showing the stage takes them off again
    // instead of leaving them at full alpha.
    EXPECT_FALSE(uiList->GetComponent<CanvasGroup>());
    EXPECT_FALSE(scene->GetComponent<CanvasGroup>());
}

} // namespace
} // namespace Testing
