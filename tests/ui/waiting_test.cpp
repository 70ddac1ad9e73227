/*
 * Checks that overlapping waiting requests are counted behind one shared indicator, and that
 * releases, time-outs and a forced disposal bring the count down and take the indicator off the
 * pop-up stack. The fixture routes pop-ups to its own stack, so a test can compare the static
 * Waiting state with that stack's pop-up count. Because the count and the time-out callback are
 * static, a test has to end with nothing waiting and with any callback it set cleared.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "assets/service/asset_service.h"
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "core/system/system_manager.h"
#include "runtime/errors.h"
#include "support/engine_test.h"
#include "ui/popups/pop_manager.h"
#include "ui/popups/waiting.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// The application-wide stack, with the indicator's template in the package.
class WaitingTest : public EngineTest {
protected:
    WaitingTest() {
        Pack({{"bundles/prefab/common/loading_p.vexpak/loading_p.template",
               R"({"name": "loading_p", "components": {"RectTransform": {}}})"}});
        const Ref<AssetService> assets = Spawn<AssetService>("Assets");
        const RoutineHandle start = assets->StartRoutine(assets->Initialize());
        EXPECT_TRUE(RunUntil([&] { return start->IsDone(); }));
        Spawn<SystemManager>("SystemManager")->SetEnabled(false);
        Spawn<ZqAction::ZqActionBehaviour>("Actions");
        const auto root = New<SceneObject>("PopList");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        system->Initialize(Ref<Transform>(root->transform()));
        // Set last, when the stack has its root. The lambda holds this fixture's address, so the
        // destructor has to clear it before the fixture goes.
        PopLayout::StackFor = [this](bool) { return system; };
    }
    ~WaitingTest() override { PopLayout::StackFor = nullptr; }

    Ref<PopManager> system = New<PopManager>();
};

TEST_F(WaitingTest, RequestsShareOneIndicatorThatGoesWithTheLastRelease) {
    for (int request = 0; request < 3; ++request) {
        Waiting::NotifyShow(0.5f, 12);
    }
    EXPECT_EQ(system->getPopCount(), 1);
    const Ref<Waiting> indicator = Waiting::Current();
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->mode && indicator->IsSystemDialog());
    Waiting::NotifyDispose();
    Waiting::NotifyDispose();
    EXPECT_TRUE(Waiting::HasWaiting());
    Waiting::NotifyDispose();
    EXPECT_FALSE(Waiting::HasWaiting());
    EXPECT_TRUE(indicator->IsDisposed());
    EXPECT_EQ(system->getPopCount(), 0);
    // One release more than there were requests: the count has to stop at 0, as a count of -1
    // would leave the next request at 0.
    Waiting::NotifyDispose();
    EXPECT_EQ(Waiting::ShowCount(), 0);
}

TEST_F(WaitingTest, ATimeOutThatThrowsStillReleasesTheIndicator) {
    int overtime = 0;
    Waiting::overtimeCallback = [&] {
        ++overtime;
        throw std::out_of_range("no network");
    };
    Waiting::NotifyShow(0.5f, 1);
    ASSERT_TRUE(Waiting::Current());
    // At 30 frames a second, 20 frames are about 0.67 s, short of the 1 s limit; the 15 after them
    // reach 1.17 s.
    RunFrames(20);
    EXPECT_TRUE(Waiting::HasWaiting()) << "a whole second first";
    EXPECT_EQ(system->getPopCount(), 1);
    EXPECT_TRUE(Waiting::Current()->IsInited());
    RunFrames(15);
    EXPECT_EQ(overtime, 1);
    EXPECT_FALSE(Waiting::HasWaiting());
    EXPECT_EQ(system->getPopCount(), 0);
    // The callback refers to a local counter, so it must not outlive the test.
    Waiting::overtimeCallback = nullptr;
    TakeErrors();
}

TEST_F(WaitingTest, EachRequestTimesOutOnItsOwnAndTheLastTimeOutRemovesTheIndicator) {
    int overtime = 0;
    Waiting::overtimeCallback = [&] { ++overtime; };
    constexpr int Second = 30;
    // Requests come at 0, 1 and 2 s, so their limits of 2.5 s fall at 2.5, 3.5 and 4.5 s. The
    // checks after the loop run about 0.07 s after each of these.
    for (int request = 0; request < 3; ++request) {
        RunFrames(request == 0 ? 0 : Second);
        Waiting::NotifyShow(0.5f, 2.5f);
    }
    EXPECT_EQ(overtime, 0) << "the first request times out 2.5 s after it came";
    RunFrames(Second / 2 + 2);
    EXPECT_EQ(overtime, 1);
    EXPECT_EQ(Waiting::ShowCount(), 2);
    RunFrames(Second);
    EXPECT_EQ(overtime, 2);
    EXPECT_TRUE(Waiting::HasWaiting());
    RunFrames(Second);
    EXPECT_EQ(overtime, 3);
    EXPECT_FALSE(Waiting::HasWaiting());
    EXPECT_EQ(system->getPopCount(), 0);
    RunFrames(3 * Second);
    EXPECT_EQ(overtime, 3) << "a removed indicator leaves no time-out behind";
    Waiting::overtimeCallback = nullptr;
    TakeErrors();
}

TEST_F(WaitingTest, AnIndicatorRemovedWithTheOtherPopUpsIsForgottenByForceDispose) {
    int overtime = 0;
    Waiting::overtimeCallback = [&] { ++overtime; };
    Waiting::NotifyShow(0.5f, 1);
    Waiting::NotifyShow(0.5f, 1);
    // This takes the pop-up away without a call to NotifyDispose, so ForceDispose then has to drop
    // both requests at once.
    system->RemoveAllDialog();
    RunFrames();
    ASSERT_FALSE(Waiting::Current());
    Waiting::ForceDispose();
    EXPECT_FALSE(Waiting::HasWaiting());
    RunFrames(60);
    EXPECT_EQ(overtime, 0) << "the forgotten requests' time-outs are cancelled";

    Waiting::NotifyShow(0.5f, 12);
    EXPECT_TRUE(Waiting::Current()) << "the next request shows a new indicator";
    EXPECT_EQ(system->getPopCount(), 1);
    Waiting::ForceDispose();
    Waiting::overtimeCallback = nullptr;
    TakeErrors();
}

} // namespace
} // namespace Testing
