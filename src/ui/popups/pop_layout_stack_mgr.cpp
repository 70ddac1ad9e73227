/*
 * Shows pop-ups one at a time. A push adds a factory to the queue, a routine runs the front
 * factory a frame later, and the dispose callback of the layout it made starts the next round.
 * `_wait_showing` covers the time from the request to that frame and `_showing` the time a layout
 * is open, so a push during either only queues. Completion callbacks are kept apart from the
 * factories and run together when the queue is empty.
 */
#include "ui/popups/pop_layout_stack_mgr.h"

#include "core/log/diagnostic.h"
#include "reflect/member.h"

#include <algorithm>

namespace ZqFrame {

void PopLayoutStackMgr::PushPopLayout(const PopLayoutFactory& factory, const Engine::Action& callBack) {
    if (_delayShow) {
        _delayedPopLayoutQueue.push_back(factory);
        if (callBack) {
            _delayedCallBack.push_back(callBack);
        }
        Diagnostic::Log("push a delay PopLayout: " + std::to_string(_delayedPopLayoutQueue.size()), true);
        return;
    }
    if (callBack) {
        _callBack.push_back(callBack);
    }
    _popLayoutQueue.push_back(factory);
    Diagnostic::Log("push a new PopLayout: " + std::to_string(_popLayoutQueue.size()), true);
    ReqOpen();
}

void PopLayoutStackMgr::PushPopLayout(const Engine::Type& layoutType, const Engine::Action& callBack) {
    if (!layoutType.IsA(Engine::TypeOf<PopLayout>())) {
        throw Engine::ArgumentError(layoutType.FullName() + " is not a PopLayout");
    }
    // Refused here rather than when its turn comes, so that nothing is queued, the callback included.
    const std::vector<const Engine::Method*> constructors = layoutType.Constructors();
    if (std::ranges::none_of(constructors,
                             [](const Engine::Method* made) { return made->Parameters().empty(); })) {
        throw Engine::ArgumentError(layoutType.FullName() +
                                    " has no constructor without arguments, so it cannot be pushed by class");
    }
    const PopLayoutFactory factory([type = Engine::TypeRef(&layoutType)] {
        const Engine::Ref<PopLayout> layout = type->CreateInstance().As<PopLayout>();
        layout->show();
        return layout;
    });
    PushPopLayout(factory, callBack);
}

void PopLayoutStackMgr::SetDelayShow(bool delay) {
    // Setting the delay does not pause the queue: layouts queued earlier go on opening, and only
    // new pushes are parked.
    _delayShow = delay;
    if (delay) {
        return;
    }
    const bool parked = !_delayedPopLayoutQueue.empty();
    for (PopLayoutFactory& factory : _delayedPopLayoutQueue) {
        _popLayoutQueue.push_back(std::move(factory));
    }
    _delayedPopLayoutQueue.clear();
    for (Engine::Action& callBack : std::exchange(_delayedCallBack, {})) {
        _callBack.push_back(std::move(callBack));
    }
    if (parked) {
        ReqOpen();
    }
}

void PopLayoutStackMgr::Clear() {
    _popLayoutQueue.clear();
    _callBack.clear();
    _showing = false;
    _wait_showing = false;
    // A scheduled open and a layout opened before would otherwise open a second layout beside the next one.
    StopRoutine(_opening);
    _opening = {};
    _open = {};
}

void PopLayoutStackMgr::ReqOpen() {
    // Two pushes in one frame schedule one open: the first sets `_wait_showing`, the second
    // returns here, and its factory waits until the first layout is disposed.
    if (_wait_showing || _showing || _popLayoutQueue.empty()) {
        return;
    }
    _wait_showing = true;
    _opening = StartRoutine(DoOpen());
}

Engine::Steps PopLayoutStackMgr::DoOpen() {
    co_yield Engine::NextFrame;
    _wait_showing = false;
    if (_popLayoutQueue.empty()) {
        co_return;
    }
    // Taken out of the queue before it runs, so a factory that pushes or clears works on a queue
    // that no longer holds it.
    const PopLayoutFactory factory = std::move(_popLayoutQueue.front());
    _popLayoutQueue.pop_front();
    Engine::Ref<PopLayout> layout;
    try {
        layout = factory ? factory() : nullptr;
    } catch (...) {
        // A factory that fails opened nothing: the queue moves on past it before its error goes on.
        MoveOn();
        throw;
    }
    // A layout that its own load error disposed already would never report its end.
    if (layout && !layout->IsDisposed()) {
        const Engine::Weak<PopLayoutStackMgr> self(this);
        const PopLayout* const opened = layout.Get();
        const Engine::Action previous = layout->DisposeCallback();
        // Chained after the callback the layout already had. `opened` is only compared, not
        // dereferenced, and must still match `_open`: if `Clear` ran while A was open and B has
        // opened since, the dispose of A finds B there and leaves the queue alone.
        layout->SetDisposeCallback([previous, self, opened] {
            if (previous) {
                previous();
            }
            const Engine::Ref<PopLayoutStackMgr> queue = self.Lock();
            if (queue && queue->_open.Lock().Get() == opened) {
                queue->OnDisposeCallback();
            }
        });
        _open = layout;
        _showing = true;
        Diagnostic::Log("pop a new PopLayout: " + std::to_string(_popLayoutQueue.size()), true);
        co_return;
    }
    MoveOn();
}

void PopLayoutStackMgr::OnDisposeCallback() {
    // Both are reset before `MoveOn`, because `ReqOpen` returns early while `_showing` is set.
    _open = {};
    _showing = false;
    MoveOn();
}

void PopLayoutStackMgr::MoveOn() {
    if (_popLayoutQueue.empty()) {
        DoCallback();
    } else {
        ReqOpen();
    }
}

void PopLayoutStackMgr::DoCallback() {
    // Swapped out first, so a callback that pushes with a callback of its own adds to the next
    // batch and not to the vector being walked.
    for (const Engine::Action& callBack : std::exchange(_callBack, {})) {
        if (callBack) {
            callBack();
        }
    }
}

} // namespace ZqFrame
