#include "core/routines/routine.h"

#include "scene/routine.h"
#include "scene/time.h"

namespace ZqFrame {
namespace {

using Engine::Action;
using Engine::Ref;
using Engine::RoutineHandle;
using Engine::ScriptBehaviour;
using Engine::Steps;

bool IsLive(const Ref<ScriptBehaviour>& host) {
    return static_cast<bool>(host);
}

Steps NextFrameTaskImp(Action task, int frameDelay) {
    for (; frameDelay > 0; --frameDelay) {
        co_yield Engine::NextFrame;
    }
    task.CallIfSet();
}

Steps DelayTimeTaskImp(Action task, float delay_time) {
    if (delay_time > 0) {
        co_yield Engine::WaitSeconds(delay_time);
    }
    task.CallIfSet();
}

Steps TimerTaskImp(Action task, float delay_time, int timers, float DelayStart) {
    if (DelayStart > 0) {
        co_yield Engine::WaitSeconds(DelayStart);
    }
    while (timers > 0 || timers == -1) {
        task.CallIfSet();
        if (timers > 0 && timers-- == 1) {
            co_return;
        }
        co_yield Engine::WaitSeconds(delay_time);
    }
}

Steps DoUntilImp(Engine::Delegate<bool()> task) {
    while (!task()) {
        co_yield Engine::NextFrame;
    }
}

} // namespace

Routine::Routine(Steps body, ExceptionHandler exceptionHandler)
    : _enumerators{std::move(body)}, _exceptionHandler(std::move(exceptionHandler)) {}

Ref<Routine> Routine::StartRoutine(Steps body, ExceptionHandler exceptionHandler) {
    return body ? Engine::New<Routine>(std::move(body), std::move(exceptionHandler)) : nullptr;
}

Routine::Advance Routine::AdvanceTop(Engine::Value& yielded) {
    if (_enumerators.empty() || !_enumerators.back()) {
        _isFinished = true;
        return Advance::Empty;
    }
    const Ref<Engine::Enumerator> top = _enumerators.back();
    if (!top->MoveNext()) {
        _enumerators.pop_back();
        _isFinished = _enumerators.empty();
        return Advance::Ended;
    }
    yielded = top->Current();
    Ref<Engine::Enumerator> nested = yielded.AsObject<Engine::Enumerator>();
    if (const Ref<Routine> routine = yielded.AsObject<Routine>()) {
        nested = routine->EnumerableRun();
    }
    if (!nested) {
        return Advance::Yielded;
    }
    if (_enumerators.size() >= Engine::MaxRoutineNesting) {
        throw Engine::InvalidOperationError(Engine::RoutinesTooDeep);
    }
    _enumerators.push_back(std::move(nested));
    return Advance::Nested;
}

void Routine::Run() {
    if (_isFinished) {
        return;
    }
    Engine::Value yielded;
    while (!_isSuspended) {
        if (AdvanceTop(yielded) == Advance::Yielded && yielded.IsNil()) {
            return;
        }
        if (_isFinished) {
            return;
        }
    }
}

void Routine::RunUntilIsFinished() {
    while (!_isFinished) {
        // Nothing resumes a suspended routine while this runs, so it would never finish.
        if (_isSuspended) {
            throw Engine::InvalidOperationError("A suspended routine cannot run to its end.");
        }
        Run();
    }
}

Steps Routine::EnumerableRun() {
    Engine::Value yielded;
    while (!_isFinished && !_isSuspended) {
        if (AdvanceTop(yielded) == Advance::Yielded) {
            co_yield yielded;
        }
    }
}

Steps Routine::WaitForNumberOfFrames(std::uint32_t frames) {
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        co_yield Engine::NextFrame;
    }
}

Steps Routine::WaitForSeconds(float seconds) {
    while (seconds > 0) {
        co_yield Engine::NextFrame;
        seconds -= Engine::Time::DeltaTime();
    }
}

Ref<OvaneRoutine> OvaneRoutine::StartRoutine(ScriptBehaviour& host, Steps body,
                                             ExceptionHandler exceptionHandler) {
    const auto routine = Engine::New<OvaneRoutine>(std::move(body), std::move(exceptionHandler));
    routine->_engineRoutine = host.StartRoutine(routine->EnumerableRun());
    return routine;
}

void OvaneRoutine::ProcessNextFrame(const Ref<ScriptBehaviour>& host, const Action& task, int frameDelay) {
    if (IsLive(host)) {
        host->StartRoutine(NextFrameTaskImp(task, frameDelay));
    }
}

void OvaneRoutine::ProcessDelay(const Ref<ScriptBehaviour>& host, float delay_time, const Action& task) {
    if (IsLive(host) && task) {
        host->StartRoutine(DelayTimeTaskImp(task, delay_time));
    }
}

RoutineHandle OvaneRoutine::ProcessTimerTask(const Ref<ScriptBehaviour>& host, float delay_time,
                                             const Action& task, int timers) {
    return ProcessTimerTaskWithDelay(host, delay_time, task, timers, 0);
}

RoutineHandle OvaneRoutine::ProcessTimerTaskWithDelay(const Ref<ScriptBehaviour>& host, float delay_time,
                                                      const Action& task, int timers, float DelayStart) {
    if (!IsLive(host) || !task) {
        return nullptr;
    }
    return host->StartRoutine(TimerTaskImp(task, delay_time, timers, DelayStart));
}

void OvaneRoutine::ProcessUntil(const Ref<ScriptBehaviour>& host, const Engine::Delegate<bool()>& task) {
    if (IsLive(host) && task) {
        host->StartRoutine(DoUntilImp(task));
    }
}

} // namespace ZqFrame
