/*
 * Advances script routines frame by frame. A routine holds a stack of step sequences and one wait;
 * once the wait is due, the top sequence runs until it yields a new wait, and a sequence that it
 * yields is pushed and run first. Ending, throwing and being stopped all lead to `Stop`, which
 * completes the routine like any other operation, so one routine can wait for another.
 */
#include "scene/routine.h"

#include "runtime/console.h"
#include "scene/behaviour.h"
#include "scene/time.h"

namespace Engine {
namespace {

/// Lets a wait of 0.1 s end on the third frame of 1/30 s, whichever way the floats were rounded.
constexpr double TimeTolerance = 1e-6;

} // namespace

void AsyncOperation::Complete() {
    if (std::exchange(_isDone, true)) {
        return;
    }
    // A listener may drop the last other reference to this operation.
    const Ref<AsyncOperation> keepAlive(this);
    std::exchange(Completed, {}).ForEach([](const Action& listener) { Guarded(listener); });
}

RunningRoutine::RunningRoutine(ScriptBehaviour& host, Steps steps, std::string name)
    : _host(host), _name(std::move(name)), _stack{std::move(steps)} {}

void RunningRoutine::ResumeIfDue(Moment moment) {
    const bool isDue = moment == _wait.moment && Time::FrameCount() >= _wait.frame &&
                       Time::ExactNow() >= _wait.scaledTime &&
                       (!_wait.operation || _wait.operation->IsDone());
    if (isDue) {
        Resume();
    }
}

void RunningRoutine::Resume() {
    const RoutineHandle keepAlive(this);
    // An unreachable frame keeps `ResumeIfDue` from entering the steps again while they run.
    _wait = {.frame = std::numeric_limits<int>::max()};
    if (!Guarded([this] { RunUntilItWaits(); }) || _stack.empty()) {
        Stop();
    }
}

void RunningRoutine::RunUntilItWaits() {
    while (!_stack.empty()) {
        // The copy holds the steps while they run, even if they stop their own routine and so
        // empty the stack.
        const Steps top = _stack.back();
        const bool hasYielded = top->MoveNext();
        if (_stack.empty()) {
            return;
        }
        if (!hasYielded) {
            // The sequence below goes on at once, in the same frame.
            _stack.pop_back();
        } else if (BeginWait(top->Current())) {
            return;
        }
    }
}

bool RunningRoutine::BeginWait(const Value& yielded) {
    if (Ref<Enumerator> nested = yielded.AsObject<Enumerator>()) {
        if (_stack.size() >= MaxRoutineNesting) {
            throw InvalidOperationError(RoutinesTooDeep);
        }
        _stack.emplace_back(std::move(nested));
        return false;
    }

    Wait wait = {.frame = Time::FrameCount() + 1};
    if (const auto scaled = yielded.AsObject<WaitSeconds>()) {
        // At 2.0 s a wait of 0.1 s is due from 2.099999 s. A negative or NaN length counts as 0,
        // which still waits for the next frame.
        wait.scaledTime = Time::ExactNow() + std::fmax(scaled->Seconds, 0) - TimeTolerance;
    } else if (yielded.AsObject<WaitEndOfFrame>()) {
        wait = {.moment = Moment::EndOfFrame};
    } else if (const auto operation = yielded.AsObject<AsyncOperation>()) {
        if (!operation->IsDone()) {
            // Frame 0 lets the routine go on at the first check after completion; an operation
            // already done costs one frame.
            wait = {.operation = operation};
        }
    }
    _wait = std::move(wait);
    return true;
}

void RunningRoutine::Stop() {
    const RoutineHandle keepAlive(this);
    // The stack is emptied first, so a `Close` that calls `Stop` again finds nothing to close.
    // Inner steps close before outer ones.
    for (std::vector<Steps> stack = std::exchange(_stack, {}); !stack.empty(); stack.pop_back()) {
        stack.back()->Close();
    }
    _wait = {};
    if (const Ref<ScriptBehaviour> host = _host.Lock()) {
        RemoveFirst(host->_routines, keepAlive);
    }
    Complete();
}

} // namespace Engine
