#include "debug/overlay/debug_action_mgr.h"

namespace ZqFrame::Extensions::GameDebug {

Engine::Ref<DebugActionMgr> DebugActionMgr::getInstance() {
    static const Engine::Ref<DebugActionMgr> instance = Engine::New<DebugActionMgr>();
    return instance;
}

void DebugActionMgr::addAction(ACTION_TYPE actionType, const Engine::Action& action) {
    _actions[actionType] = action;
}

Engine::Action DebugActionMgr::getAction(ACTION_TYPE actionType) const {
    const auto found = _actions.find(actionType);
    return found == _actions.end() ? Engine::Action() : found->second;
}

void DebugActionMgr::ClearAction() {
    _actions.clear();
}

} // namespace ZqFrame::Extensions::GameDebug
