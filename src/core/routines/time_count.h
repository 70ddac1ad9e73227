#pragma once

#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame::Extensions {

/// One list of actions that every `TimeCount` component runs once a frame.
class ZQ_CLASS TimeCountActionMgr : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<TimeCountActionMgr> getInstance();

    /// Unless an equal action is listed.
    void addAction(const Engine::Action& action);
    void removeAction(const Engine::Action& action);
    /// Runs the list in order; what is added meanwhile runs too. An exception ends the pass.
    void execute();

private:
    std::vector<Engine::Action> _actionList;
};

/// Runs the shared action list in its per-frame step.
class ZQ_CLASS TimeCount : public Engine::Behaviour {
protected:
    void Tick() override { _actions->execute(); }

private:
    Engine::Ref<TimeCountActionMgr> _actions = TimeCountActionMgr::getInstance();
};

} // namespace ZqFrame::Extensions
