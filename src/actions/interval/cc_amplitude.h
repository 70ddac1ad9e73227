#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Runs another interval action on the same node, setting its amplitude rate from the time at each step.
/// The kit's actions ignore the amplitude rate, so they run as if unwrapped.
template <class Curve>
class CCAmplitudeAction : public CCActionInterval {
public:
    CCAmplitudeAction(const Engine::Ref<CCAction>& pAction, float duration) {
        InitWithAction(pAction, duration);
    }

    ZQ_PROPERTY float Rate() const { return m_fRate; }
    ZQ_PROPERTY void SetRate(float rate) { m_fRate = rate; }

    /// Refuses an action that runs this one.
    virtual bool InitWithAction(const Engine::Ref<CCAction>& pAction, float duration) {
        CheckInner(pAction.Stored());
        CCActionInterval::InitWithDuration(duration);
        m_fRate = 1;
        m_pOther = pAction.template As<CCActionInterval>();
        return true;
    }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override {
        CCActionInterval::StartWithTarget(target);
        if (m_pOther) {
            m_pOther->StartWithTarget(target);
        }
    }
    void Update(float time) override {
        if (m_pOther) {
            m_pOther->SetAmplitudeRate(Curve::RateAt(time, m_fRate));
            m_pOther->Update(time);
        }
    }
    void ReleaseTarget() override {
        CCActionInterval::ReleaseTarget();
        if (m_pOther) {
            m_pOther->ReleaseTarget();
        }
    }
    ZQ_NATIVE bool Holds(const CCAction& action) const override { return Reaches(m_pOther.Stored(), action); }
    /// The same wrapper over the inner action's reverse.
    Engine::Ref<CCFiniteTimeAction> Reverse() override {
        return Engine::New<Curve>(m_pOther->Reverse(), m_fDuration);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        const Engine::Ref<CCAction> copy = CopyAs(static_cast<const Curve&>(*this), zone);
        auto& into = static_cast<CCAmplitudeAction&>(*copy);
        if (m_pOther) {
            into.m_pOther = m_pOther->Copy().template As<CCActionInterval>();
        }
        return copy;
    }

    float m_fRate = 1;
    Engine::Ref<CCActionInterval> m_pOther;
};

/// The inner amplitude rate grows as the time to the power of `Rate`.
class ZQ_CLASS CCAccelAmplitude : public CCAmplitudeAction<CCAccelAmplitude> {
public:
    using CCAmplitudeAction::CCAmplitudeAction;
    using CCAmplitudeAction::InitWithAction;
    using CCAmplitudeAction::Rate;
    using CCAmplitudeAction::SetRate;

    ZQ_NATIVE static float RateAt(float time, float rate);
};

/// The inner amplitude rate shrinks as (1 - time) to the power of `Rate`.
class ZQ_CLASS CCDeccelAmplitude : public CCAmplitudeAction<CCDeccelAmplitude> {
public:
    using CCAmplitudeAction::CCAmplitudeAction;
    using CCAmplitudeAction::InitWithAction;
    using CCAmplitudeAction::Rate;
    using CCAmplitudeAction::SetRate;

    ZQ_NATIVE static float RateAt(float time, float rate);
};

/// The inner amplitude rate rises to the middle and falls back.
class ZQ_CLASS CCAccelDeccelAmplitude : public CCAmplitudeAction<CCAccelDeccelAmplitude> {
public:
    using CCAmplitudeAction::CCAmplitudeAction;
    using CCAmplitudeAction::InitWithAction;
    using CCAmplitudeAction::Rate;
    using CCAmplitudeAction::SetRate;

    ZQ_NATIVE static float RateAt(float time, float rate);
};

} // namespace ZqAction
