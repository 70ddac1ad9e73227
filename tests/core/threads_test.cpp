/*
 * Tests worker threads, a pool of them, and a queue that runs tasks by priority. Workers do not
 * depend on frames, so their tests collect results through atomics or a lock and poll with
 * WaitFor. One test starts this same executable as a child process to see whether workers are
 * joined at exit. The queue tests stay on one thread and call LateTick by hand.
 */
#include "core/log/diagnostic.h"
#include "core/threads/multi_thread.h"
#include "core/threads/task_queue.h"
#include "support/child_body.h"
#include "support/engine_test.h"

#include <cstdlib>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// A log of what the workers did, in order.
class Trace {
public:
    void Add(std::string entry) {
        const std::lock_guard lock(_lock);
        _entries.push_back(std::move(entry));
    }
    // Returns a copy made under the lock, so a caller can compare it while workers go on adding.
    std::vector<std::string> Entries() {
        const std::lock_guard lock(_lock);
        return _entries;
    }

private:
    std::mutex _lock;
    std::vector<std::string> _entries;
};

// Holds the trace by reference, so the trace must outlive the task. The tests declare it before
// the worker for that reason: locals are destroyed in reverse order.
struct NotedTask : Object, ITask {
    NotedTask(Trace& trace, std::string name) : trace(trace), name(std::move(name)) {}
    void run() override { trace.Add(name); }

    Trace& trace;
    std::string name;
};

// Looks at the condition before the deadline, so one that already holds returns at once. It gives
// up after about 20 seconds, which turns a hanging worker into a failed test.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using WorkerThreads = EngineTest;

TEST_F(WorkerThreads, AThreadRunsItsActionThenItsTasksAndStops) {
    Trace trace;
    const auto worker = New<ProxyThread>();
    // The action and the tasks are all set before start(), so the new thread finds them complete.
    worker->runAction = [&trace] { trace.Add("action"); };
    worker->getTaskList()->add(New<NotedTask>(trace, "first"));
    worker->getTaskList()->add(New<NotedTask>(trace, "second"));
    // An empty list has nothing to run and says so by returning false.
    EXPECT_FALSE(New<TaskList>()->execute());

    worker->start();
    EXPECT_NE(worker->ThreadID(), 0);
    ASSERT_TRUE(WaitFor([&] { return !worker->isActive(); }));
    EXPECT_THAT(trace.Entries(), ElementsAre("action", "first", "second"));
    EXPECT_EQ(worker->getTaskList()->getFinishCount(), 2);
}

TEST_F(WorkerThreads, APoolOfThreeRunsEveryTaskAndEndsOnce) {
    std::atomic<int> ran = 0;
    std::atomic<int> ends = 0;
    std::atomic<int> endFinished = 0;
    std::atomic<int> endAll = 0;
    const auto pool = New<MultiThread>();
    for (int i = 0; i < 8; ++i) {
        pool->addTask(Action([&ran] { ++ran; }));
    }
    std::atomic<int> workers = 0;
    std::set<std::thread::id> threads;
    std::mutex threadsLock;
    // Called from the workers, so the set of thread ids needs its lock; its size tells how many
    // different threads took part.
    const MultiThread::Progress progress = [&](int, int all) {
        EXPECT_EQ(all, 8);
        const std::lock_guard lock(threadsLock);
        threads.insert(std::this_thread::get_id());
        workers = static_cast<int>(threads.size());
    };
    pool->start(
        0, progress,
        [&](int finished, int all) {
            endFinished = finished;
            endAll = all;
            // Raised last: once the wait below sees it, the two numbers above are already stored.
            ++ends;
        },
        -1);
    ASSERT_TRUE(WaitFor([&] { return ends > 0; }));
    // Leaves time for another worker to report the end a second time, which would make ends 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran, 8);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFinished, 8);
    EXPECT_EQ(endAll, 8);
    // An upper limit and not an exact count, because a quick worker may take several tasks before
    // another gets one.
    EXPECT_LE(workers, 3);
}

TEST_F(WorkerThreads, AStoppedPoolTakesNoMoreTasks) {
    std::atomic<int> ran = 0;
    std::atomic<bool> hasEnded = false;
    const auto pool = New<MultiThread>();
    pool->addTask(Action([&] {
        ++ran;
        // Stops the pool from inside its first task. That task is completed, the other five stay
        // in the list, and the end is still reported.
        pool->SetStop(true);
    }));
    for (int i = 0; i < 5; ++i) {
        pool->addTask(Action([&ran] { ++ran; }));
    }
    pool->start(1, {}, [&](int, int) { hasEnded = true; }, 2);
    ASSERT_TRUE(WaitFor([&] { return hasEnded.load(); }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(pool->getTaskList()->count(), 5);
}

TEST_F(WorkerThreads, AnExceptionThatLeavesWorkIsLoggedAndTheThreadGoesOn) {
    Trace trace;
    const auto worker = New<ProxyThread>();
    // Neither exception may end the thread: the one from the action must leave the tasks to run,
    // and the one from the first task must leave the second.
    worker->runAction = [] { throw IoError("no disk"); };
    worker->getTaskList()->add(New<MultiThread::ActionTask>([] { throw FormatError("bad task"); }));
    worker->getTaskList()->add(New<NotedTask>(trace, "after"));
    worker->start();
    ASSERT_TRUE(WaitFor([&] { return !worker->isActive(); }));
    EXPECT_THAT(trace.Entries(), ElementsAre("after"));
    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr("no disk"));
    EXPECT_THAT(log, HasSubstr("bad task"));
}

TEST_F(WorkerThreads, WaitingEndsAtANotifyOrItsTimeOut) {
    const auto worker = New<ProxyThread>();
    EXPECT_FALSE(worker->wait(5));
    // The notify may come before the wait below begins. It has to be remembered, or that wait,
    // which has no time limit, could go on for ever.
    std::thread notifier([&] { worker->notify(); });
    worker->wait();
    notifier.join();
    // The earlier notify was used up by one wait, so this one runs into its time limit and returns
    // false.
    EXPECT_FALSE(worker->wait(1));
}

/// Leaves a worker running when the process ends; the test below starts it and looks at what it did.
PELINDRA_CHILD_BODY(WorkerThreads, LeaveAWorkerRunning) {
    const auto worker = New<ProxyThread>();
    const std::string marker = std::getenv("WORKER_MARKER");
    // Takes the path by value, since the action runs on after this function has returned.
    worker->runAction = [marker] {
        // The delay lets the process begin to exit first. The marker then gets written only if the
        // exit waits for the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        WriteFile(marker, "done");
    };
    worker->start();
}

TEST(WorkerExit, WorkersAreJoinedAtExit) {
    const ScratchFolder folder;
    const fs::path marker = folder / "marker";
    // Runs this program again, with the marker's path in the environment and the child body chosen
    // by name. The link is resolved here because inside the shell /proc/self would mean the shell.
    const CommandResult result =
        RunCommand("WORKER_MARKER=" + marker.string() + " " + ChildBodies::Naming("LeaveAWorkerRunning") +
                   " " + fs::read_symlink("/proc/self/exe").string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::exists(marker));
}

using TaskQueueTest = EngineTest;

TEST_F(TaskQueueTest, TasksRunByPriorityThenInPostingOrder) {
    const Ref<SceneObject> owner = New<SceneObject>("Owner");
    const Ref<SceneObject> doomed = New<SceneObject>("Doomed");
    std::vector<std::string> ran;
    TaskQueue queue;
    const auto post = [&](const Ref<SceneObject>& by, std::string name, int priority) {
        queue.PostTask(by, name, [&ran, name] { ran.push_back(name); }, priority);
    };
    post(owner, "normal 1", TaskQueue::PRIORITY_NORMAL);
    post(doomed, "dropped", TaskQueue::PRIORITY_HIGHEST);
    post(owner, "normal 2", TaskQueue::PRIORITY_NORMAL);
    post(nullptr, "ownerless", TaskQueue::PRIORITY_LOW);
    post(owner, "highest", TaskQueue::PRIORITY_HIGHEST);
    queue.PostTask(owner, "posts", [&] { post(owner, "posted", -5); }, TaskQueue::PRIORITY_LOW);
    // Destroyed at once and not at the end of a frame, so the owner is already gone when the tick
    // reaches its task.
    DestroyImmediate(doomed);
    queue.LateTick();
    // The tasks with a destroyed owner and with none are thrown away without running, and the
    // count of 0 shows they do not stay queued. "posted" was added during the pass and still runs
    // in it, unlike a main-thread task of the system manager.
    EXPECT_THAT(ran, ElementsAre("highest", "normal 1", "normal 2", "posted"));
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(TaskQueueTest, AThrowingTaskEndsThePassAndTheRestWait) {
    const Ref<SceneObject> owner = New<SceneObject>("Owner");
    TaskQueue queue;
    int ran = 0;
    queue.PostTask(owner, "throws", [] { throw InvalidOperationError("broken"); }, 0);
    queue.PostTask(owner, "later", [&ran] { ++ran; }, 1);
    // The exception leaves the tick. The task that threw is gone from the queue, so it cannot fail
    // again, and the one behind it waits for the next tick.
    EXPECT_THROW(queue.LateTick(), InvalidOperationError);
    EXPECT_EQ(queue.Count(), 1);
    RunFrames(3);
    queue.LateTick();
    EXPECT_EQ(ran, 1);
    // Three frames lie between the two ticks, and the time comes to three frame lengths although
    // the first pass ended in an exception.
    EXPECT_FLOAT_EQ(queue.CurrUpdateTime(), 3 * FrameLength);
}

} // namespace
} // namespace Testing
