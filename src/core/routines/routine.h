#pragma once

#include "runtime/errors.h"
#include "runtime/steps.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// What an exception handler of a routine would be given.
class ZQ_CLASS RoutineExceptionEventArgs : public Engine::Object {
public:
    explicit RoutineExceptionEventArgs(Engine::Ref<Engine::ExceptionInfo> exception)
        : Exception(std::move(exception)) {}

    Engine::Ref<Engine::ExceptionInfo> Exception;
};

/// A resumable routine over a stack of step sequences. A yielded sequence or routine runs nested, within the
/// same step; a null yield ends the step. Any other value is skipped when the routine is stepped by hand,
/// and handed to the engine when it runs there through `EnumerableRun`. Routines catch nothing.
class ZQ_CLASS Routine : public Engine::Object {
public:
    using ExceptionHandler = Engine::Delegate<void(Engine::Ref<RoutineExceptionEventArgs>)>;

    explicit Routine(Engine::Steps body, ExceptionHandler exceptionHandler = {});

    /// None for no body; nothing runs yet.
    static Engine::Ref<Routine> StartRoutine(Engine::Steps body, ExceptionHandler exceptionHandler = {});

    ZQ_PROPERTY bool IsFinished() const { return _isFinished; }
    ZQ_PROPERTY void SetIsFinished(bool finished) { _isFinished = finished; }
    /// While set, stepping does nothing.
    ZQ_PROPERTY bool IsSuspended() const { return _isSuspended; }
    ZQ_PROPERTY void SetIsSuspended(bool suspended) { _isSuspended = suspended; }
    /// The routine never sets it.
    ZQ_PROPERTY Engine::Ref<Engine::ExceptionInfo> LastException() const { return _lastException; }
    ZQ_PROPERTY void SetLastException(Engine::Ref<Engine::ExceptionInfo> exception) {
        _lastException = std::move(exception);
    }

    /// One step: up to the first null yield, the end, or suspension.
    virtual void Run();
    /// The whole routine, inside the call.
    virtual void RunUntilIsFinished();
    /// The routine as one sequence for the engine, which waits on what it yields. Suspending it ends that
    /// run for good.
    virtual Engine::Steps EnumerableRun();

    /// Yields null `frames` times.
    static Engine::Steps WaitForNumberOfFrames(std::uint32_t frames);
    /// Waits in scaled time, a frame at a time, so it stands still while the time scale is 0.
    static Engine::Steps WaitForSeconds(float seconds);

private:
    enum class Advance { Nested, Yielded, Ended, Empty };

    /// Advances the top of the stack once; a nested sequence or routine is pushed.
    Advance AdvanceTop(Engine::Value& yielded);

    std::vector<Engine::Ref<Engine::Enumerator>> _enumerators;
    ExceptionHandler _exceptionHandler;
    Engine::Ref<Engine::ExceptionInfo> _lastException;
    bool _isFinished = false;
    bool _isSuspended = false;
};

/// A routine that a host component's runner advances once a frame, with shortcuts for work in a later frame,
/// after a delay, at intervals and until a condition holds. Each shortcut does nothing without a live host,
/// and its first step runs inside the call.
class ZQ_CLASS OvaneRoutine : public Routine {
public:
    using Routine::Routine;

    /// The engine's run, to wait for or to stop.
    ZQ_PROPERTY Engine::RoutineHandle EngineRoutine() const { return _engineRoutine; }
    ZQ_PROPERTY void SetEngineRoutine(Engine::RoutineHandle handle) { _engineRoutine = std::move(handle); }

    /// Starts the routine on the host, which must be live.
    static Engine::Ref<OvaneRoutine> StartRoutine(Engine::ScriptBehaviour& host, Engine::Steps body,
                                                  ExceptionHandler exceptionHandler = {});

    /// Calls the task after `frameDelay` frames; at once for 0 or less.
    static void ProcessNextFrame(const Engine::Ref<Engine::ScriptBehaviour>& host, const Engine::Action& task,
                                 int frameDelay);
    /// Calls the task after `delay_time` seconds of scaled time.
    static void ProcessDelay(const Engine::Ref<Engine::ScriptBehaviour>& host, float delay_time,
                             const Engine::Action& task);
    /// Calls the task `timers` times, `delay_time` apart; -1 for as long as the host lives, and 0 or any
    /// other negative number never.
    static Engine::RoutineHandle ProcessTimerTask(const Engine::Ref<Engine::ScriptBehaviour>& host,
                                                  float delay_time, const Engine::Action& task, int timers);
    static Engine::RoutineHandle ProcessTimerTaskWithDelay(const Engine::Ref<Engine::ScriptBehaviour>& host,
                                                           float delay_time, const Engine::Action& task,
                                                           int timers, float DelayStart);
    /// Asks the predicate at once and then once a frame until it answers true.
    static void ProcessUntil(const Engine::Ref<Engine::ScriptBehaviour>& host,
                             const Engine::Delegate<bool()>& task);

private:
    Engine::RoutineHandle _engineRoutine;
};

} // namespace ZqFrame
