#pragma once

#include "runtime/event.h"
#include "runtime/steps.h"

#include <string>
#include <vector>

namespace Engine {

class ScriptBehaviour;

/// Routines that wait on routines nest this deep at most, wherever they are run.
inline constexpr std::size_t MaxRoutineNesting = 1000;
inline constexpr const char* RoutinesTooDeep = "Routines are nested too deeply.";

/// The base of what a routine can wait for. Yielding anything else waits for the next frame.
class ZQ_CLASS YieldInstruction : public Object {};

/// Waits in scaled time.
class ZQ_CLASS WaitSeconds final : public YieldInstruction {
public:
    explicit WaitSeconds(float seconds) : Seconds(seconds) {}

    const float Seconds;
};

/// Waits until the frame has been drawn.
class ZQ_CLASS WaitEndOfFrame final : public YieldInstruction {};

/// Work that ends in some later frame.
class ZQ_CLASS AsyncOperation : public YieldInstruction {
public:
    Event<void()> Completed;

    ZQ_PROPERTY bool IsDone() const { return _isDone; }
    ZQ_PROPERTY virtual float Progress() const { return _isDone ? 1 : 0; }

    /// For whoever does the work, on the main thread. Only the first call counts.
    ZQ_NATIVE void Complete();

private:
    bool _isDone = false;
};

/// A started routine. It is done when its steps have ended, have thrown or have been stopped.
class ZQ_CLASS RunningRoutine final : public AsyncOperation {
public:
    /// When in a frame routines are resumed.
    enum class ZQ_NATIVE Moment { AfterTick, EndOfFrame };

    ZQ_NATIVE RunningRoutine(ScriptBehaviour& host, Steps steps, std::string name);

    ZQ_PROPERTY const std::string& Name() const { return _name; }

    void Stop();

    ZQ_NATIVE void Resume();
    ZQ_NATIVE void ResumeIfDue(Moment moment);

private:
    struct Wait {
        Moment moment = Moment::AfterTick;
        int frame = 0;
        double scaledTime = 0;
        Ref<AsyncOperation> operation;
    };

    void RunUntilItWaits();
    bool BeginWait(const Value& yielded);

    Weak<ScriptBehaviour> _host;
    std::string _name;
    /// The steps that it was started with, then those that they yielded.
    std::vector<Steps> _stack;
    Wait _wait;
};

using RoutineHandle = Ref<RunningRoutine>;

} // namespace Engine
