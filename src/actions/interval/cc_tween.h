#pragma once

#include "actions/base/cc_action.h"
#include "runtime/delegate.h"

#include <string>

namespace ZqAction {

/// What receives the values of a `CCActionTween` that has no callback.
class ZQ_CLASS ICCActionTweenDelegate {
public:
    virtual ~ICCActionTweenDelegate() = default;

    virtual void UpdateTweenAction(float value, const std::string& key) = 0;
};

/// Hands a number running from one value to another, with a key, to a callback or else to a target that
/// is an `ICCActionTweenDelegate`.
class ZQ_CLASS CCActionTween : public CCActionInterval {
public:
    using Callback = Engine::Delegate<void(float, const std::string&)>;

    CCActionTween(float aDuration, std::string key, float from, float to)
        : CCActionTween(aDuration, std::move(key), from, to, nullptr) {}
    CCActionTween(float aDuration, std::string key, float from, float to, Callback tweenAction);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDelta = 0;
    float m_fFrom = 0;
    float m_fTo = 0;
    std::string m_strKey;
    Callback _tweenAction;
};

/// Hands a number running from one value to another to a callback, while it runs on some node.
class ZQ_CLASS CCActionFloat : public CCActionInterval {
public:
    using Callback = Engine::Delegate<void(float)>;

    CCActionFloat(float duration, float from, float to, Callback action)
        : CCActionInterval(duration), mFrom(from), mTo(to), mAction(std::move(action)) {}

    void Update(float time) override;
    virtual bool InitWithDuration(float duration) { return CCActionInterval::InitWithDuration(duration); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float mFrom = 0;
    float mTo = 0;
    Callback mAction;
};

} // namespace ZqAction
