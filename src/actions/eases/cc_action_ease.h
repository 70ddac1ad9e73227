#pragma once

#include "actions/base/cc_action.h"
#include "actions/base/prefetch.h"
#include "runtime/delegate.h"

namespace ZqAction {

/// Runs an inner interval action on the same node over the same duration, with a reshaped time. Only the
/// ease is stepped; the inner action is updated with curve(t), which may leave the range 0 to 1.
class ZQ_CLASS CCActionEase : public CCActionInterval {
public:
    CCActionEase() = default;
    explicit CCActionEase(const Engine::Ref<CCActionInterval>& pAction) { InitWithAction(pAction); }

    ZQ_PROPERTY const Engine::Ref<CCActionInterval>& InnerAction() const { return m_pInner; }

    /// Takes the inner action's duration once. Throws for a missing action and for one that runs this ease.
    bool InitWithAction(const Engine::Ref<CCActionInterval>& pAction);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override { m_pInner->Update(time); }
    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    /// The inner action, which every step reaches.
    ZQ_NATIVE void Prefetch() const override { Detail::PrefetchLines<128>(m_pInner.Stored()); }

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override { return Reaches(m_pInner.Stored(), action); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;
    /// The inner action's reverse, which must be an interval action.
    Engine::Ref<CCActionInterval> InnerReverse() const;

    Engine::Ref<CCActionInterval> m_pInner;
};

/// An ease with a rate; as a class of its own it passes the time unchanged.
class ZQ_CLASS CCEaseRateAction : public CCActionEase {
public:
    CCEaseRateAction(const Engine::Ref<CCActionInterval>& pAction, float fRate) {
        InitWithAction(pAction, fRate);
    }

    ZQ_PROPERTY float Rate() const { return m_fRate; }
    ZQ_PROPERTY void SetRate(float rate) { m_fRate = rate; }

    bool InitWithAction(const Engine::Ref<CCActionInterval>& pAction, float fRate);
    /// The inverse rate.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;
    float Parameter() const { return m_fRate; }

    float m_fRate = 0;
};

/// An elastic ease with a period; as a class of its own it passes the time unchanged and has no reverse.
class ZQ_CLASS CCEaseElastic : public CCActionEase {
public:
    explicit CCEaseElastic(const Engine::Ref<CCActionInterval>& pAction) : CCEaseElastic(pAction, 0.3f) {}
    CCEaseElastic(const Engine::Ref<CCActionInterval>& pAction, float fPeriod) {
        InitWithAction(pAction, fPeriod);
    }

    ZQ_PROPERTY float Period() const { return m_fPeriod; }
    ZQ_PROPERTY void SetPeriod(float period) { m_fPeriod = period; }

    bool InitWithAction(const Engine::Ref<CCActionInterval>& pAction) {
        return InitWithAction(pAction, 0.3f);
    }
    bool InitWithAction(const Engine::Ref<CCActionInterval>& pAction, float fPeriod);
    /// Null.
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return nullptr; }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;
    float Parameter() const { return m_fPeriod; }

    float m_fPeriod = 0.3f;
};

/// The caller's curve.
class ZQ_CLASS CCEaseCustom : public CCActionEase {
public:
    using EaseFunction = Engine::Delegate<float(float)>;

    CCEaseCustom(const Engine::Ref<CCActionInterval>& pAction, EaseFunction easeFunc) {
        InitWithAction(pAction, std::move(easeFunc));
    }

    ZQ_PROPERTY const EaseFunction& EaseFunc() const { return m_EaseFunc; }
    ZQ_PROPERTY void SetEaseFunc(EaseFunction function) { m_EaseFunc = std::move(function); }

    bool InitWithAction(const Engine::Ref<CCActionInterval>& action, EaseFunction easeFunc);

    void Update(float time) override { m_pInner->Update(m_EaseFunc(time)); }
    /// A copy of this ease with its time reversed.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

    EaseFunction m_EaseFunc;
};

} // namespace ZqAction
