#pragma once

#include "scene/behaviour.h"
#include "ui/popups/pop_layout.h"

#include <deque>

namespace ZqFrame {

using PopLayoutFactory = Engine::Delegate<Engine::Ref<PopLayout>(), struct PopLayoutFactoryTag>;

/// Opens a stage's queued pop-ups one after another: the next only once the one before is disposed.
class ZQ_CLASS PopLayoutStackMgr : public Engine::ScriptBehaviour {
public:
    /// Run together once the queue has run empty.
    ZQ_TRANSIENT std::vector<Engine::Action> _callBack;
    ZQ_TRANSIENT std::vector<Engine::Action> _delayedCallBack;

    void PushPopLayout(const PopLayoutFactory& factory, const Engine::Action& callBack = {});
    /// Pushes a layout of the `PopLayout` class `layoutType`, made without arguments and shown as it is. A
    /// class without a constructor that takes none is refused at once, its callback with it.
    void PushPopLayout(const Engine::Type& layoutType, const Engine::Action& callBack = {});
    /// While set, pushes wait; clearing it queues them after what is queued already.
    ZQ_PROPERTY bool DelayShow() const { return _delayShow; }
    ZQ_PROPERTY void SetDelayShow(bool delay);
    ZQ_PROPERTY bool IsShowing() const { return _showing; }
    ZQ_PROPERTY int StackCount() const { return static_cast<int>(_popLayoutQueue.size()); }
    /// Empties the queue and forgets the open layout, whose dispose then moves nothing on; parked pushes
    /// stay.
    void Clear();

private:
    void ReqOpen();
    Engine::Steps DoOpen();
    void DoCallback();
    void OnDisposeCallback();
    /// After a layout closed or none opened: the next open, or the completion once the queue is empty.
    void MoveOn();

    std::deque<PopLayoutFactory> _popLayoutQueue;
    Engine::RoutineHandle _opening;
    Engine::Weak<PopLayout> _open;
    bool _showing = false;
    bool _wait_showing = false;
    std::deque<PopLayoutFactory> _delayedPopLayoutQueue;
    bool _delayShow = false;
};

} // namespace ZqFrame
