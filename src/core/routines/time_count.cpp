#include "core/routines/time_count.h"

#include "runtime/containers.h"
#include "runtime/listeners.h"

namespace ZqFrame::Extensions {

Engine::Ref<TimeCountActionMgr> TimeCountActionMgr::getInstance() {
    static const Engine::Ref<TimeCountActionMgr> instance = Engine::New<TimeCountActionMgr>();
    return instance;
}

void TimeCountActionMgr::addAction(const Engine::Action& action) {
    if (Engine::IndexOf(_actionList, action) < 0) {
        _actionList.push_back(action);
    }
}

void TimeCountActionMgr::removeAction(const Engine::Action& action) {
    Engine::RemoveListener(_actionList, action);
}

void TimeCountActionMgr::execute() {
    for (std::size_t i = 0; i < _actionList.size(); ++i) {
        const Engine::Action action = _actionList[i];
        action.CallIfSet();
    }
}

} // namespace ZqFrame::Extensions
