#pragma once

#include "reflect/markers.h"

#include <map>
#include <string>

namespace ZqFrame {

/// Named stopwatches over real time that write what they measured to the framework log.
class ZQ_CLASS TimeSample {
public:
    /// Starts the one unnamed stopwatch.
    static void SimpleStart();
    /// Seconds since `SimpleStart`; writes nothing.
    static float SimpleStop();
    /// Starts over a stopwatch of the same name.
    static void Start(const std::string& sample_name);
    /// Logs the seconds since the name's start, which stays, or that it was never started.
    static void Stop(const std::string& sample_name);

private:
    static inline std::map<std::string, float> ms_sample_dict;
    static inline float ms_begin_time = 0;
};

} // namespace ZqFrame
