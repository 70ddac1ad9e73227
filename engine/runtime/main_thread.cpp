/*
 * Carries work between the main thread and a few workers, and delays the release of objects. A
 * worker runs a job and then posts its finish to the mailbox, which `RunPosted` empties. Mailbox
 * and job queue each have a lock, but the graveyard has none, so `ReleaseLater` and `ReleaseNow`
 * must stay on one thread.
 */
#include "runtime/main_thread.h"

#include "runtime/console.h"
#include "runtime/lifetime.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

struct Graveyard {
    std::vector<RefBase> objects;
};

class WorkerPool {
public:
    struct Job {
        std::function<void()> work;
        std::function<void()> finish;
    };

    ~WorkerPool() { Stop(); }

    void Add(Job job) {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(job));
        ++_unfinished;
        // A thread is added only while unfinished jobs outnumber the workers. After `Stop` there
        // are none, so the next job starts one again.
        if (_workers.size() < std::min(_unfinished, MaxWorkers)) {
            _workers.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
        _jobAdded.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _unfinished == 0; });
    }

    // Each `jthread` requests a stop and joins as it is destroyed. `_mutex` must not be held here,
    // since the workers need it to end.
    void Stop() { _workers.clear(); }

private:
    static constexpr std::size_t MaxWorkers = 3;

    void Work(std::stop_token stop) {
        std::unique_lock lock(_mutex);
        // After a stop request this still returns true while jobs are queued, so the queue is
        // drained first.
        while (_jobAdded.wait(lock, stop, [this] { return !_queue.empty(); })) {
            Job job = std::move(_queue.front());
            _queue.pop_front();
            lock.unlock();
            Guarded(job.work);
            // Posted before the count drops, so once `WaitUntilIdle` returns, the finishes are in
            // the mailbox, though perhaps not yet run.
            MainThread::Post([job = std::move(job)] { job.finish(); });
            lock.lock();
            if (--_unfinished == 0) {
                _idle.notify_all();
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _jobAdded;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    std::size_t _unfinished = 0;
    std::vector<std::jthread> _workers;
};

WorkerPool& Workers() {
    static WorkerPool pool;
    return pool;
}

} // namespace

bool MainThread::IsCurrent() {
    // On Linux the first thread's id equals the process id.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void MainThread::Post(std::function<void()> task) {
    Mailbox& mailbox = Immortal<Mailbox>();
    const std::lock_guard lock(mailbox.mutex);
    mailbox.tasks.push_back(std::move(task));
}

void MainThread::RunPosted() {
    Mailbox& mailbox = Immortal<Mailbox>();
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(mailbox.mutex);
        // Swapped out so that tasks run without the lock; what they post waits for the next call.
        tasks.swap(mailbox.tasks);
    }
    for (const auto& task : tasks) {
        Guarded(task);
    }
}

void MainThread::ReleaseLater(RefBase object) {
    Immortal<Graveyard>().objects.push_back(std::move(object));
}

void MainThread::ReleaseNow() {
    std::vector<RefBase>& objects = Immortal<Graveyard>().objects;
    while (!objects.empty()) {
        // Taken out first, since its destructor may add more.
        const RefBase last = std::move(objects.back());
        objects.pop_back();
        Object* object = last.StoredObject();
        if (object && object->HasBeenDestroyed()) {
            object->ReleaseHeld();
        }
    }
}

void Jobs::Run(std::function<void()> work, std::function<void()> finish) {
    Workers().Add({std::move(work), std::move(finish)});
}
void Jobs::WaitUntilIdle() {
    Workers().WaitUntilIdle();
}
void Jobs::Stop() {
    Workers().Stop();
}

} // namespace Engine
