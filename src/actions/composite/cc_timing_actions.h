#pragma once

#include "actions/base/cc_action.h"
#include "actions/base/prefetch.h"

namespace ZqAction {

/// Waits its duration and does nothing; also pads the shorter branches of spawns.
class ZQ_CLASS CCDelayTime : public CCActionInterval {
public:
    explicit CCDelayTime(float d) : CCActionInterval(d) {}

    void Update(float /*time*/) override {}
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<CCDelayTime>(m_fDuration); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Runs an interval action at another rate; 0 holds it still. It has no duration of its own, so it cannot
/// go into a sequence.
class ZQ_CLASS CCSpeed : public CCAction {
public:
    CCSpeed(const Engine::Ref<CCActionInterval>& action, float rate) { InitWithAction(action, rate); }

    ZQ_PROPERTY float Speed() const { return m_fSpeed; }
    ZQ_PROPERTY void SetSpeed(float speed) { m_fSpeed = speed; }

    /// Refuses an action that runs this one.
    bool InitWithAction(const Engine::Ref<CCActionInterval>& action, float rate) {
        CheckInner(action.Stored());
        m_pInnerAction = action;
        m_fSpeed = rate;
        return true;
    }

    bool IsDone() const override { return m_pInnerAction->IsDone(); }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Step(float dt) override { m_pInnerAction->Step(dt * m_fSpeed); }
    /// The inner action, which every step reaches.
    ZQ_NATIVE void Prefetch() const override { Detail::PrefetchLines<128>(m_pInnerAction.Stored()); }
    virtual Engine::Ref<CCAction> Reverse();

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override {
        return Reaches(m_pInnerAction.Stored(), action);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    float m_fSpeed = 1;
    Engine::Ref<CCActionInterval> m_pInnerAction;
};

/// Runs another action with its time reversed, so that it plays from its end to its start.
class ZQ_CLASS CCReverseTime : public CCActionInterval {
public:
    explicit CCReverseTime(const Engine::Ref<CCFiniteTimeAction>& action);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;
    /// A copy of the action it reverses.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override { return Reaches(m_pOther.Stored(), action); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

private:
    Engine::Ref<CCFiniteTimeAction> m_pOther;
};

/// Runs an action on a forced node, whatever node runs this one.
class ZQ_CLASS CCTargetedAction : public CCActionInterval {
public:
    CCTargetedAction(const Engine::Ref<CCNode>& target, const Engine::Ref<CCFiniteTimeAction>& action) {
        InitWithTarget(target, action);
    }

    ZQ_PROPERTY const Engine::Ref<CCNode>& ForcedTarget() const { return m_pForcedTarget; }

    /// Refuses an action that runs this one.
    bool InitWithTarget(const Engine::Ref<CCNode>& target, const Engine::Ref<CCFiniteTimeAction>& action);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// Stops the inner action only.
    void Stop() override { m_pAction->Stop(); }
    void Update(float time) override { m_pAction->Update(time); }
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override {
        return Reaches(m_pAction.Stored(), action);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    Engine::Ref<CCFiniteTimeAction> m_pAction;
    Engine::Ref<CCNode> m_pForcedTarget;
};

} // namespace ZqAction
