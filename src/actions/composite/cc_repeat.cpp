#include "actions/composite/cc_repeat.h"

#include "actions/nodes/cc_node.h"

#include <algorithm>
#include <cmath>

namespace ZqAction {

using Engine::Ref;

namespace {

/// Passes that one update walks at most. A count as large as 2^32 - 1, which stands for "for ever", can have
/// its time jump to the end in one frame; the passes beyond these are counted as done without being walked.
constexpr std::uint32_t MaxPassesPerUpdate = 1000;

} // namespace

bool CCRepeat::InitWithAction(const Ref<CCFiniteTimeAction>& action, std::uint32_t times) {
    CheckInner(action.Stored());
    InitWithDuration(action->Duration() * static_cast<float>(times));
    m_pInnerAction = action;
    m_bActionInstant = dynamic_cast<const CCActionInstant*>(action.Stored()) != nullptr;
    _requested = times;
    // An instant action asked for no passes runs none, rather than all but one of 2^32.
    m_uTimes = m_bActionInstant && times > 0 ? times - 1 : times;
    m_uTotal = 0;
    return true;
}

void CCRepeat::StartWithTarget(const Ref<CCNode>& target) {
    m_uTotal = 0;
    m_fNextDt = m_pInnerAction->Duration() / m_fDuration;
    CCActionInterval::StartWithTarget(target);
    m_pInnerAction->StartWithTarget(target);
}

void CCRepeat::Stop() {
    m_pInnerAction->Stop();
    CCActionInterval::Stop();
}

float CCRepeat::PassEnd(std::uint32_t pass) const {
    return pass >= m_uTimes ? 1.0f : static_cast<float>(pass) / static_cast<float>(m_uTimes);
}

std::uint32_t CCRepeat::PassesEndedBy(float time) const {
    if (!(time > 0)) {
        return 0;
    }
    const double ended = std::ceil(static_cast<double>(time) * static_cast<double>(m_uTimes)) - 1;
    return static_cast<std::uint32_t>(std::clamp(ended, 0.0, static_cast<double>(m_uTimes)));
}

std::uint32_t CCRepeat::SkipTo(std::uint32_t due) {
    if (due <= m_uTotal || due - m_uTotal <= MaxPassesPerUpdate) {
        return 0;
    }
    const std::uint32_t skipped = due - MaxPassesPerUpdate - m_uTotal;
    m_uTotal += skipped;
    return skipped;
}

void CCRepeat::Update(float time) {
    if (m_bActionInstant) {
        return UpdateInstant(time);
    }
    if (m_uTimes == 0) {
        return m_pInnerAction->Update(0);
    }
    const Ref<CCNode> target = Target();
    SkipTo(PassesEndedBy(time));
    for (std::uint32_t walked = 0;
         walked < MaxPassesPerUpdate && m_uTotal < m_uTimes && time > PassEnd(m_uTotal + 1); ++walked) {
        m_pInnerAction->Update(1);
        ++m_uTotal;
        m_pInnerAction->Stop();
        m_pInnerAction->StartWithTarget(target);
    }
    // At the end every pass is over, those too whose ends a float cannot tell from 1 among them.
    if (time >= 1) {
        m_uTotal = m_uTimes;
    }
    if (m_uTotal == m_uTimes) {
        m_pInnerAction->Update(1);
        m_pInnerAction->Stop();
        return;
    }
    float fraction = (time - PassEnd(m_uTotal)) * static_cast<float>(m_uTimes);
    if (time >= 0 && time <= 1) {
        fraction = std::max(0.0f, std::min(1.0f, fraction));
    }
    m_pInnerAction->Update(fraction);
}

void CCRepeat::UpdateInstant(float time) {
    if (time < m_fNextDt) {
        return m_pInnerAction->Update(std::fmod(static_cast<float>(m_uTimes) * time, 1.0f));
    }
    const Ref<CCNode> target = Target();
    const float pass = m_pInnerAction->Duration() / m_fDuration;
    // Passes of no length are all due at once.
    const double wanted = pass > 0 ? std::ceil(static_cast<double>(time - m_fNextDt) / pass) : m_uTimes;
    const double due = std::isnan(wanted) ? 0 : wanted;
    const auto left =
        static_cast<std::uint32_t>(std::clamp(due, 0.0, static_cast<double>(m_uTimes - m_uTotal)));
    m_fNextDt += static_cast<float>(SkipTo(m_uTotal + left)) * pass;
    for (std::uint32_t walked = 0; walked < MaxPassesPerUpdate && time > m_fNextDt && m_uTotal < m_uTimes;
         ++walked) {
        m_pInnerAction->Update(1);
        ++m_uTotal;
        m_pInnerAction->Stop();
        m_pInnerAction->StartWithTarget(target);
        m_fNextDt += m_pInnerAction->Duration() / m_fDuration;
    }
    // At the end every pass is over, those too whose ends a float cannot tell from 1 among them.
    if (time >= 1) {
        m_uTotal = m_uTimes;
    }
}

Ref<CCFiniteTimeAction> CCRepeat::Reverse() {
    return Engine::New<CCRepeat>(m_pInnerAction->Reverse(), _requested);
}

Ref<CCAction> CCRepeat::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCRepeat> copy = CopyAs(*this, zone, true).As<CCRepeat>();
    if (copy) {
        copy->InitWithAction(m_pInnerAction->Copy().As<CCFiniteTimeAction>(), _requested);
    }
    return copy;
}

void CCRepeatForever::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_pInnerAction->StartWithTarget(target);
}

void CCRepeatForever::Step(float dt) {
    m_pInnerAction->Step(dt);
    if (!m_pInnerAction->IsDone()) {
        return;
    }
    const float overshoot = m_pInnerAction->Elapsed() - m_pInnerAction->Duration();
    m_pInnerAction->StartWithTarget(Target());
    m_pInnerAction->Step(0);
    m_pInnerAction->Step(overshoot);
}

Ref<CCFiniteTimeAction> CCRepeatForever::Reverse() {
    return Engine::New<CCRepeatForever>(m_pInnerAction->Reverse().As<CCActionInterval>());
}

Ref<CCAction> CCRepeatForever::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCRepeatForever> copy = CopyAs(*this, zone, true).As<CCRepeatForever>();
    if (copy) {
        copy->m_pInnerAction = m_pInnerAction->Copy().As<CCActionInterval>();
    }
    return copy;
}

void CCRepeat::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pInnerAction->ReleaseTarget();
}

void CCRepeatForever::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pInnerAction->ReleaseTarget();
}

} // namespace ZqAction
