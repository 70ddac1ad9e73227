#pragma once

#include "runtime/delegate.h"

#include <map>

namespace ZqFrame::Extensions::GameDebug {

/// What the overlay's shortcut buttons do. The game registers the actions; nothing is registered by default.
/// Main thread only.
class ZQ_CLASS DebugActionMgr : public Engine::Object {
public:
    enum class ACTION_TYPE : std::int32_t {
        ACTION_RECONNECTION,
        ACTION_SHOW_TEST_SETTING_DAILOG,
        ACTION_CheckObject,
        ACTION_CheckCache,
        ACTION_T1,
        ACTION_T2,
        ACTION_T3,
        ACTION_T4,
        ACTION_T5,
    };

    static Engine::Ref<DebugActionMgr> getInstance();

    /// Replaces the kind's action.
    void addAction(ACTION_TYPE actionType, const Engine::Action& action);
    /// None for a kind without one.
    Engine::Action getAction(ACTION_TYPE actionType) const;
    void ClearAction();

private:
    std::map<ACTION_TYPE, Engine::Action> _actions;
};

} // namespace ZqFrame::Extensions::GameDebug
