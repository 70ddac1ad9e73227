/*
 * Starts a whole ClientApplication on a small package and checks what SystemManager and its
 * neighbours do once it runs: services, main-thread tasks, time, quitting, keys, resolution, frame
 * rate, asset loading and the log. The fixture only spawns the application, and initialization
 * then takes several frames. Tests that need the services therefore wait for initialized() first,
 * while others post work and run single frames straight away. Many checks read the log file back
 * line by line.
 */
#include "actions/driver/zq_action_behaviour.h"
#include "assets/handles/loaded_asset.h"
#include "assets/shaders/shader_manager.h"
#include "bundle/asset.h"
#include "client/client_application.h"
#include "core/callbacks/event_manager.h"
#include "core/config/build.h"
#include "core/log/diagnostic.h"
#include "core/routines/auto_frame_rate.h"
#include "core/routines/custom_time_manager.h"
#include "core/services/scene_load.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "core/system_package.h"
#include "core/utils/text/pattern.h"
#include "host/application.h"
#include "host/screen.h"
#include "input/input.h"
#include "runtime/date_time.h"
#include "runtime/text.h"
#include "support/engine_test.h"

#include <future>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class SystemTest : public EngineTest {
protected:
    SystemTest() {
        Pack(SystemPackage({{"streaming/Version.ini", "PackageVersionName=2.1.0\nChannelType=GooglePlay\n"},
                            {"bundles/notes/Hello.txt", "hello"}}),
             {}, 2'010'003);
        // The clock stands at zero until an application starts it, so this has to be read before
        // the spawn.
        EXPECT_EQ(ZqApplication::realtimeSinceStartup(), 0);
        application = Spawn<ClientApplication>("System");
        system = SystemManager::getInstance();
    }

    // Reads the file anew on each call, so lines written since the last call are included.
    static std::vector<std::string> LogLines() {
        return Split(ReadFile(Diagnostic::CurrentFilePath()), "\n");
    }

    Ref<ClientApplication> application;
    Ref<SystemManager> system;
};

TEST_F(SystemTest, TheStartUpChainStartsEveryServiceInOrder) {
    ASSERT_TRUE(system);
    EXPECT_EQ(application->getSystemManager(), system);
    EXPECT_TRUE(ZqApplication::IsMainThread());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Ticks divided by the ticks in a millisecond give milliseconds, so the tolerance of 2000
    // below allows two seconds.
    const std::int64_t nowMilliseconds = DateTime::UtcNow().Ticks() / TimeSpan::TicksPerMillisecond;
    EXPECT_NEAR(static_cast<double>(ZqApplication::StartupTime()), static_cast<double>(nowMilliseconds),
                2000);
    EXPECT_NEAR(ZqApplication::realtimeSinceStartup(), 0, 2);
    // The launch policy forces a second thread. A deferred call would run inside get() on this
    // thread, and IsMainThread would answer true.
    EXPECT_FALSE(std::async(std::launch::async, [] { return ZqApplication::IsMainThread(); }).get());

    bool hasEntered = false;
    system->EnterGame();
    RunFrames(1);
    // One frame is not enough: the services are registered over later frames, so a lookup this
    // early gives null.
    EXPECT_FALSE(system->initialized());
    EXPECT_EQ(Services::GetService<ISceneLoad>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return system->initialized(); }));
    EXPECT_TRUE(Services::GetService<ISceneLoad>());
    EXPECT_TRUE(Services::GetService<IEventService>());
    EXPECT_TRUE(Services::GetService<CustomTimeManager>());
    EXPECT_TRUE(Services::GetAssetService());
    EXPECT_TRUE(Services::GetService<ShaderManager>());
    EXPECT_TRUE(system->GetComponent<ZqAction::ZqActionBehaviour>());
    EXPECT_FALSE(Services::GetService<ISceneLoad>()->Loading());
    // Unloading is a routine that frames carry forward, so the test keeps its handle and runs
    // frames until it is done.
    const RoutineHandle unload = system->StartRoutine(system->UnloadUnusedAsset(true));
    ASSERT_TRUE(RunUntil([&] { return unload->IsDone(); }));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("SystemManager UnloadUnusedAsset end")));
    // With a delay of 0 the action runs inside the call; no frame passes before the next line
    // reads the flag.
    system->StartDelayAction(0, 0, [&] { hasEntered = true; });
    EXPECT_TRUE(hasEntered);

    EXPECT_EQ(Build::packageVersionName(), "2.1.0");
    EXPECT_EQ(Build::resourceVersionCode(), 2'010'003);
    EXPECT_EQ(Build::currentChannelType(), "GooglePlay");

    // Matches a whole log line that ends in a single word after "Initialize". For example
    // "[12:34:56](0.52)17#: SystemManager: Initialize Service" gives "Service" as its first group.
    const Pattern mainForm(R"(^\[\d\d:\d\d:\d\d\]\(\d+\.\d\d\)\d+#: SystemManager: Initialize (\w+)$)");
    std::vector<std::string> steps;
    for (const std::string& line : LogLines()) {
        if (const auto match = mainForm.Search(line)) {
            steps.push_back((*match)[1]);
        }
    }
    // An exact list, so a step that is logged twice or out of order fails.
    EXPECT_THAT(steps, ElementsAre("Service", "end"));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Raw Resolution: ")));
}

TEST_F(SystemTest, ASecondApplicationOrSystemManagerOnTheSystemObjectIsRefusedAndHarmless) {
    system->EnterGame();
    ASSERT_TRUE(RunUntil([&] { return system->initialized(); }));
    // The newcomers go onto the object that already has both components. They must be refused with
    // an error, and their removal must not take down the instance, the log or anything else the
    // first ones own.
    application->sceneObject().AddComponent<ClientApplication>();
    system->sceneObject().AddComponent(system->GetType());
    RunFrames(3);
    // The second application brings a system manager of its own, which is refused as well.
    const std::vector<std::string> errors = TakeErrors();
    // Each also holds for an empty list, so the two checks after it are what prove that errors
    // were reported for both types.
    EXPECT_THAT(errors, testing::Each(HasSubstr(" is refused; System has one.")));
    EXPECT_THAT(errors, Contains(HasSubstr("A second ZqApplication")));
    EXPECT_THAT(errors, Contains(HasSubstr("A second SystemManager")));
    EXPECT_EQ(SystemManager::getInstance(), system);
    EXPECT_EQ(application->sceneObject().GetComponents<ZqApplication>().size(), 1u);
    // Destroying the real application closes the log, as the last test here shows; the end of a
    // refused one must not.
    Diagnostic::Log("still logging", true);
    EXPECT_THAT(LogLines(), Contains(HasSubstr("still logging")));
}

using SystemThreads = SystemTest;

TEST_F(SystemThreads, TasksFromWorkersRunOnceInOrderOnTheMainThread) {
    constexpr int Workers = 8;
    constexpr int Tasks = 200;
    // Sized before the threads start, with one list for each worker. The lists have no lock, since
    // they are touched only by tasks, which must run on the main thread, and by this test on that
    // same thread.
    std::vector<std::vector<int>> ran(Workers);
    std::atomic<int> offMain = 0;
    std::vector<std::thread> threads;
    for (int worker = 0; worker < Workers; ++worker) {
        threads.emplace_back([&, worker] {
            for (int task = 0; task < Tasks; ++task) {
                system->AddTaskInMainThread([&, worker, task] {
                    offMain += ZqApplication::IsMainThread() ? 0 : 1;
                    ran[worker].push_back(task);
                });
                // Gives way at tasks 0, 50, 100 and 150, so that the workers' posts mix with each
                // other and with the running batches.
                if (task % 50 == 0) {
                    std::this_thread::yield();
                }
            }
        });
    }
    const auto isDone = [&] {
        int count = 0;
        for (const auto& tasks : ran) {
            count += CountOf(tasks);
        }
        return count == Workers * Tasks;
    };
    // Frames have to run while the workers are still posting, because the tasks are carried out
    // only in a frame's batch.
    while (!isDone()) {
        RunFrames(1);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A task that ran twice would show up in these further frames and push its list above 200
    // entries.
    RunFrames(2);
    EXPECT_EQ(offMain, 0);
    for (const auto& tasks : ran) {
        ASSERT_EQ(CountOf(tasks), Tasks);
        for (int task = 0; task < Tasks; ++task) {
            EXPECT_EQ(tasks[task], task);
        }
    }
}

// A frame runs only the tasks that were queued when its batch began. Otherwise a task that keeps
// adding itself would never let the frame end.
TEST_F(SystemTest, ATaskAddedByATaskRunsInTheNextFrame) {
    std::vector<std::string> ran;
    system->AddTaskInMainThread([&] {
        ran.push_back("first");
        system->AddTaskInMainThread([&] { ran.push_back("added"); });
    });
    // Kept in a variable so that the very same action can be handed to both the add and the remove
    // call.
    const Action removed = [&] { ran.push_back("removed"); };
    system->AddTaskInMainThread(removed);
    system->RemoveTaskInMainThread(removed);
    RunFrames(1);
    EXPECT_THAT(ran, ElementsAre("first"));
    RunFrames(1);
    EXPECT_THAT(ran, ElementsAre("first", "added"));
}

// The exception is logged and does not leave the frame. The rest of the batch is lost, not put
// off: a second frame runs and "third" still does not appear.
TEST_F(SystemTest, AThrowingTaskDropsTheRestOfItsBatch) {
    std::vector<std::string> ran;
    system->AddTaskInMainThread([&] { ran.push_back("first"); });
    system->AddTaskInMainThread([] { throw InvalidOperationError("second fails"); });
    system->AddTaskInMainThread([&] { ran.push_back("third"); });
    RunFrames(2);
    EXPECT_THAT(ran, ElementsAre("first"));
    EXPECT_THAT(LogLines(),
                Contains(HasSubstr("#: TaskInMainThread ERROR:Engine.InvalidOperationError: second fails")));
}

TEST_F(SystemTest, ExpensiveTasksArePostedOnTheMainThreadOnly) {
    int ran = 0;
    system->PostExpensiveTask(application, "count", [&] { ++ran; }, 100);
    std::string refusal;
    // The exception is caught inside the thread, since one that leaves a thread's function ends
    // the process. The join comes before the text is read, so the write to it is finished.
    std::thread([&] {
        try {
            system->PostExpensiveTask(application, "refused", [&] { ++ran; }, 100);
        } catch (const InvalidOperationError& error) {
            refusal = error.what();
        }
    }).join();
    EXPECT_EQ(refusal, "PostExpensiveTask只能由主线程调用");
    RunFrames(1);
    // A count of 1 shows that the refused task was not queued on its way to the exception.
    EXPECT_EQ(ran, 1);
}

TEST_F(SystemTest, LowMemoryRunsTheScriptActionInTheBatch) {
    int calls = 0;
    system->OnLowMemoryAction = [&] { ++calls; };
    Application::SignalLowMemory();
    // The signal alone calls nothing; the action waits for the next frame's batch, like any other
    // main-thread task.
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(LogLines(), Contains(HasSubstr("SystemManager: OnLowMemory")));
}

TEST_F(SystemTest, ServerTimeRunsOnFromTheLastSynchronisation) {
    // Before the first synchronization the server time is 0 and the time of the last one is -1.
    EXPECT_EQ(system->GetCurrentServerTime(), 0);
    EXPECT_EQ(system->getLastSyncServerTime(), -1);
    system->SyncServerTime(1'000'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The time is in seconds and runs on by itself: 1'000'000 plus the 50 ms slept. The tolerance
    // accepts between 10 and 90 ms.
    EXPECT_NEAR(system->GetCurrentServerTime(), 1'000'000.05, 0.04);
    // Counted from the local clock, not UTC, so the value contains the offset of the time zone.
    const double local = (DateTime::Now() - DateTime::UnixEpoch()).TotalSeconds();
    EXPECT_NEAR(system->GetCurrentClientTime(), local, 1);
    EXPECT_NEAR(system->CurrentTimeMillis(), local * 1000, 1000);
}

// The exit callback runs first and the handler then receives the code. With a handler set, the
// quit goes no further, so the application has no exit code requested.
TEST_F(SystemTest, QuitHandsTheCodeToItsHandler) {
    std::vector<std::string> calls;
    ZqApplication::OnApplicationExitCB = [&] { calls.push_back("exit"); };
    ZqApplication::QuitHandle = [&](int code) { calls.push_back(std::to_string(code)); };
    ZqApplication::Quit(10001);
    EXPECT_THAT(calls, ElementsAre("exit", "10001"));
    EXPECT_FALSE(Application::RequestedExitCode().has_value());
    EXPECT_THAT(LogLines(), Contains(HasSubstr("ZqApplication.ForceExit:10001")));
    // Both callbacks are static and refer to the local list, so they must be cleared before it
    // goes out of scope.
    ZqApplication::OnApplicationExitCB = nullptr;
    ZqApplication::QuitHandle = nullptr;
}

TEST_F(SystemTest, TheKeyActionsShareOneDebounce) {
    std::vector<std::string> pressed;
    system->KeyEvent_Esc_Action = [&] { pressed.push_back("Esc"); };
    system->KeyEvent_F1_Action = [&] { pressed.push_back("F1"); };
    system->KeyEvent_F2_Action = [&] { pressed.push_back("F2"); };
    // The key goes down before the frame, so that the frame sees it, and comes up afterwards, so
    // that the next call counts as a new press.
    const auto press = [](KeyCode key) {
        Input::FeedKey(key, true);
        RunFrames(1);
        Input::FeedKey(key, false);
    };
    RunFrames(40);
    press(KeyCode::Escape);
    RunFrames(14);
    // This press comes 15 frames after Escape and is dropped, although it is a different key. The
    // next F1, 36 frames after Escape, gets through, so F1 appears once in the result.
    press(KeyCode::F1);
    RunFrames(20);
    press(KeyCode::F1);
    RunFrames(40);
    press(KeyCode::F2);
    EXPECT_THAT(pressed, ElementsAre("Esc", "F1", "F2"));
}

TEST_F(SystemTest, ALowerResolutionKeepsTheRecordedAspect) {
    // Sent before initialization; this is the size the later calls keep their proportions to and
    // the one SetRawResolution goes back to.
    Screen::SignalSize(1080, 2340);
    ASSERT_TRUE(RunUntil([&] { return system->initialized(); }));
    struct Case {
        int width;
        int expectedWidth;
        int expectedHeight;
    };
    // The height follows the recorded 1080 by 2340: 720 * 2340 / 1080 = 1560, and 600 gives 1300.
    // A width of 1030, only a little below 1080, and one of 1200, above it, both end at the full
    // size.
    for (const Case& c :
         {Case{720, 720, 1560}, Case{1030, 1080, 2340}, Case{600, 600, 1300}, Case{1200, 1080, 2340}}) {
        system->SetResolution(c.width);
        RunFrames(3);
        EXPECT_EQ(Screen::Width(), c.expectedWidth) << c.width;
        EXPECT_EQ(Screen::Height(), c.expectedHeight) << c.width;
    }
    // Lowered first, so that going back to the raw size has something to undo.
    system->SetResolution(700);
    RunFrames(3);
    system->SetRawResolution();
    RunFrames(3);
    EXPECT_EQ(Screen::Width(), 1080);
}

TEST_F(SystemTest, TheFrameRateStaysHighForAWhileAfterATouch) {
    const Ref<AutoFrameRate> rate = AutoFrameRate::GetInstance();
    EXPECT_EQ(AutoFrameRate::GetInstance(), rate);
    // The arguments are the default rate, the high rate and how long the high rate lasts. Setting
    // them starts a high phase at once, without a touch.
    rate->SetAutoFrameRate(30, 60, 5);
    RunFrames(1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // Long enough for the high phase to run out, so the rate falls back to the default.
    RunFrames(150);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Input::FeedMouseButton(0, true);
    RunFrames(1);
    Input::FeedMouseButton(0, false);
    EXPECT_EQ(Application::TargetFrameRate(), 60);

    rate->StopAndSetDefault();
    // Stopping sets the default rate within the call. The mouse press that follows must not raise
    // it, until StartUpdate sets things going again.
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Input::FeedMouseButton(0, true);
    RunFrames(1);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    rate->StartUpdate(false);
    RunFrames(1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_THAT(LogLines(),
                Contains(HasSubstr("[AutoFrameRate] SetAutoFrameRate frameRateDefault:30 frameRateHigh:60 "
                                   "highDurationOfTouch:5 InputMousePresent:True")));
}

// Adds nothing of its own; the test only needs a concrete behaviour to load through.
struct Reader : ZqBehaviour {};

TEST_F(SystemTest, AComponentLoadsIntoItsReleaseListHearsNothingOnceGoneAndUnloadingAllLetsGo) {
    ASSERT_TRUE(RunUntil([&] { return system->initialized(); }));
    const Ref<Reader> reader = Spawn<Reader>("Reader");
    const Ref<Reader> gone = Spawn<Reader>("Gone");
    std::vector<std::string> heard;
    const AssetLoadCallbackOf<TextAsset> note = [&](Ref<TextAsset> asset, std::string bundle) {
        heard.push_back(bundle + ":" + std::string(asset->Text()));
    };
    const Ref<LoadedAsset> handle = reader->LoadTextAssetAssetToBehaviour("notes", "Hello", note);
    gone->LoadTextAssetAssetToBehaviour("notes", "Hello", note);
    // Destroyed while its load is still under way. Its callback would add a second entry to heard,
    // so the list of exactly one entry shows that it was dropped.
    Destroy(gone);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    // Gives a late second callback the time to turn up before the list is compared.
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("notes:hello"));
    EXPECT_THAT(*reader->AutoReleaseList(), Contains(Ref<IRefDisposable>(handle.Get())));

    // The shortcut reaches the asset service, which lets go of every asset.
    ASSERT_TRUE(handle->IsLoaded());
    Services::UnloadAllAssetService();
    // The handle and the release list still refer to the asset, yet it is no longer loaded:
    // unloading everything does not wait for its holders.
    EXPECT_FALSE(handle->IsLoaded());
}

TEST_F(SystemTest, TheProfilerSwitchShowsTheDebugOverlay) {
    // Made by the test as a child of the system object, which is where the switch looks for the
    // overlay to turn on and off.
    const auto overlay = New<SceneObject>("DebugCanvas", system->transform());
    system->EnableProfiler(false);
    EXPECT_FALSE(overlay->ActiveSelf());
    system->EnableProfiler(true);
    EXPECT_TRUE(overlay->ActiveSelf());
}

TEST_F(SystemTest, ClosingTheApplicationClosesTheLog) {
    Diagnostic::Log("before", true);
    Destroy(application->sceneObject());
    // A frame runs so that the destruction has taken effect before the next attempt to log.
    RunFrames(1);
    Diagnostic::Log("after", true);
    // Logging after the close does not throw; it leaves this message instead.
    EXPECT_THAT(messages, Contains("WriteLog error shutdowned"));
    EXPECT_FALSE(SystemManager::getInstance());
}

} // namespace
} // namespace Testing
