#pragma once

#include "actions/base/cc_action.h"
#include "actions/base/prefetch.h"

#include <cstdint>

namespace ZqAction {

/// Runs an action a number of times. A timed inner action gets the fraction of its own pass, and pass k of n
/// ends at k/n. An instant one is started once more after each pass and updated in all but the last, so one
/// that acts when started acts n times and a callback n - 1 times.
class ZQ_CLASS CCRepeat : public CCActionInterval {
public:
    CCRepeat(const Engine::Ref<CCFiniteTimeAction>& action, std::uint32_t times) {
        InitWithAction(action, times);
    }

    ZQ_PROPERTY const Engine::Ref<CCFiniteTimeAction>& InnerAction() const { return m_pInnerAction; }
    /// Refuses an action that runs this one.
    ZQ_PROPERTY void SetInnerAction(Engine::Ref<CCFiniteTimeAction> action) {
        CheckInner(action.Stored());
        m_pInnerAction = std::move(action);
    }

    /// Refuses an action that runs this one.
    bool InitWithAction(const Engine::Ref<CCFiniteTimeAction>& action, std::uint32_t times);

    bool IsDone() const override { return m_uTotal == m_uTimes; }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;
    /// The inner action, which every step reaches.
    ZQ_NATIVE void Prefetch() const override { Detail::PrefetchLines<128>(m_pInnerAction.Stored()); }
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override {
        return Reaches(m_pInnerAction.Stored(), action);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    void UpdateInstant(float time);
    /// Where pass `pass` ends, as a fraction of the whole; the last pass ends at exactly 1.
    float PassEnd(std::uint32_t pass) const;
    /// How many passes end before `time`.
    std::uint32_t PassesEndedBy(float time) const;
    /// Counts passes done, unwalked, up to the last few before `due`, so that one update walks a bounded
    /// number; answers how many it counted.
    std::uint32_t SkipTo(std::uint32_t due);

    bool m_bActionInstant = false;
    float m_fNextDt = 0;
    Engine::Ref<CCFiniteTimeAction> m_pInnerAction;
    std::uint32_t m_uTimes = 0;
    std::uint32_t m_uTotal = 0;
    /// The count that was asked for.
    std::uint32_t _requested = 0;
};

/// Repeats an interval action without end, carrying the time past each pass into the next.
class ZQ_CLASS CCRepeatForever : public CCActionInterval {
public:
    explicit CCRepeatForever(const Engine::Ref<CCActionInterval>& action) : m_pInnerAction(action) {
        NestAbove(action.Stored());
    }

    ZQ_PROPERTY const Engine::Ref<CCActionInterval>& InnerAction() const { return m_pInnerAction; }
    /// Refuses an action that runs this one.
    ZQ_PROPERTY void SetInnerAction(Engine::Ref<CCActionInterval> action) {
        CheckInner(action.Stored());
        m_pInnerAction = std::move(action);
    }

    /// Refuses an action that runs this one.
    bool InitWithAction(const Engine::Ref<CCActionInterval>& action) {
        SetInnerAction(action);
        return true;
    }

    bool IsDone() const override { return false; }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Step(float dt) override;
    /// The inner action, which every step reaches.
    ZQ_NATIVE void Prefetch() const override { Detail::PrefetchLines<128>(m_pInnerAction.Stored()); }
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override {
        return Reaches(m_pInnerAction.Stored(), action);
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    Engine::Ref<CCActionInterval> m_pInnerAction;
};

} // namespace ZqAction
