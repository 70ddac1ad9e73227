#pragma once

#include "actions/base/cc_action.h"

#include <cstdint>

namespace ZqAction {

/// Shows the node in the second half of each of its blinks, and restores its visibility when stopped.
class ZQ_CLASS CCBlink : public CCActionInterval {
public:
    CCBlink(float duration, std::uint32_t uBlinks) : CCActionInterval(duration), m_nTimes(uBlinks) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<CCBlink>(m_fDuration, m_nTimes); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    std::uint32_t m_nTimes = 0;
    bool m_bOriginalState = false;
};

/// Waits its duration: the kit has no progress bars to drive.
class ZQ_CLASS CCProgressTo : public CCActionInterval {
public:
    CCProgressTo() = default;
    CCProgressTo(float duration, float fPercent) { CCProgressTo::InitWithDuration(duration, fPercent); }

    virtual bool InitWithDuration(float duration, float fPercent);

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fTo = 0;
};

/// Waits its duration, like `CCProgressTo`; its reverse swaps the percentages.
class ZQ_CLASS CCProgressFromTo : public CCActionInterval {
public:
    CCProgressFromTo() = default;
    CCProgressFromTo(float duration, float fFromPercentage, float fToPercentage) {
        CCProgressFromTo::InitWithDuration(duration, fFromPercentage, fToPercentage);
    }

    Engine::Ref<CCFiniteTimeAction> Reverse() override;
    virtual bool InitWithDuration(float duration, float fFromPercentage, float fToPercentage);

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fFrom = 0;
    float m_fTo = 0;
};

} // namespace ZqAction
