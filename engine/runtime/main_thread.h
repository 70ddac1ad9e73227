#pragma once

#include "runtime/ref.h"

#include <functional>

namespace Engine {

/// The thread that runs the frame loop and the scripts.
namespace MainThread {

bool IsCurrent();

/// From any thread: runs the task at the start of the next frame, after those posted before it.
void Post(std::function<void()> task);

/// Runs what has been posted so far. The frame loop calls it.
void RunPosted();

/// Keeps an object in memory until the frame's end, so that code further up the stack can still read it.
void ReleaseLater(RefBase object);

/// Lets go of those objects. The frame loop calls it.
void ReleaseNow();

} // namespace MainThread

/// A few worker threads for reading and decoding local files.
namespace Jobs {

/// Runs `work` on a worker, then `finish` on the main thread. Both are destroyed on the main thread.
void Run(std::function<void()> work, std::function<void()> finish);

/// Blocks until no work is queued or running.
void WaitUntilIdle();

/// Ends the workers once their work is done. `Run` starts them again.
void Stop();

} // namespace Jobs
} // namespace Engine
