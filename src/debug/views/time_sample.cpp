/*
 * Measures elapsed real time with one unnamed stopwatch and any number of named ones, all in
 * static state shared by every caller.
 */
#include "debug/views/time_sample.h"

#include "core/log/diagnostic.h"
#include "runtime/format.h"
#include "scene/time.h"

namespace ZqFrame {

void TimeSample::SimpleStart() {
    ms_begin_time = Engine::Time::RealtimeSinceStartup();
}

float TimeSample::SimpleStop() {
    // Before any `SimpleStart` the begin time is 0, so this gives the whole time since startup.
    return Engine::Time::RealtimeSinceStartup() - ms_begin_time;
}

void TimeSample::Start(const std::string& sample_name) {
    ms_sample_dict[sample_name] = Engine::Time::RealtimeSinceStartup();
}

void TimeSample::Stop(const std::string& sample_name) {
    const auto found = ms_sample_dict.find(sample_name);
    if (found == ms_sample_dict.end()) {
        Diagnostic::Log("<color=red>miss stop match: " + sample_name + "</color>", true);
        return;
    }
    // The entry stays, so a start at 10 s with stops at 12 and 15 logs 2 and then 5.
    const float elapsed = Engine::Time::RealtimeSinceStartup() - found->second;
    Diagnostic::Log(Engine::Format("<color=yellow>[{0}] consumed time: {1} </color>", sample_name, elapsed),
                    true);
}

} // namespace ZqFrame
