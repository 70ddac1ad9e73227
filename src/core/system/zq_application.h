#pragma once

#include "core/objects/zq_behaviour.h"

#include <cstdint>

namespace ZqFrame {

/// The application component of the boot scene. It fixes the facts that every thread may read: the start
/// time and the main thread.
class ZqApplication : public ZqBehaviour {
public:
    /// The id of the thread that created the application object; 0 until then.
    static int ID_MainThread();
    /// The wall-clock instant of engine start in milliseconds since 0001-01-01 UTC; 0 until set.
    static std::int64_t StartupTime();

    /// From any thread.
    static bool IsMainThread();
    /// Seconds since engine start from the wall clock, so any thread may ask; 0 before the application
    /// object.
    static float realtimeSinceStartup();

    /// The id of the calling thread.
    static int CurrentThreadId();

protected:
    /// Records the start time and the main thread.
    static void RecordStartup();
};

} // namespace ZqFrame
