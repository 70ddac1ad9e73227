/*
 * Combines actions in time: one after another, two at once, or a whole list at once. Each
 * combination is itself an interval action that receives a fraction of its own duration and hands
 * fractions on to its children. `CCSequence` rescales that fraction for the child whose turn it
 * is, and `m_last` remembers which child that was. `CCSpawn` and `CCParallel` pad shorter children
 * with a delay, so one fraction suits all of them.
 */
#include "actions/composite/cc_sequence.h"

#include "actions/composite/cc_repeat.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/instant/cc_place.h"
#include "actions/nodes/cc_node.h"

#include <algorithm>

namespace ZqAction {

using Engine::Ref;
using Action = Ref<CCFiniteTimeAction>;

namespace {

/// ((a, b), c) ... followed by, or alongside, the last.
template <class Pair>
std::pair<Action, Action> LeanLeft(const std::vector<Action>& actions) {
    if (actions.empty()) {
        throw Engine::RangeError("A list of actions needs at least one.");
    }
    if (actions.size() == 1) {
        // The pair needs two halves, so a lone action gets a filler as its second.
        return {actions[0], Engine::New<CCExtraAction>()};
    }
    Action first = actions[0];
    // Stops before the last action, which becomes the second half. Two actions skip the loop; four
    // give ((a, b), c) and d. The two-argument constructor used here does not come back to this
    // function, so there is no recursion.
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        first = Engine::New<Pair>(first, actions[i]);
    }
    return {first, actions.back()};
}

// Looks at the action itself only: a sequence that contains a `CCRepeatForever` does not count.
bool IsForever(const Action& action) {
    return dynamic_cast<const CCRepeatForever*>(action.Stored()) != nullptr;
}

Action CopyOf(const Action& action) {
    return action->Copy().As<CCFiniteTimeAction>();
}

} // namespace

CCSequence::CCSequence(const Action& a, const Action& b, const Action& c)
    : CCSequence(std::vector{a, b, c}) {}

CCSequence::CCSequence(const std::vector<Action>& actions) {
    const auto [first, second] = LeanLeft<CCSequence>(actions);
    Assign(first, second);
}

bool CCSequence::InitOneTwo(const Action& one, const Action& two) {
    // Both checks come before `Assign`, which does none of its own.
    CheckInner(one.Stored());
    CheckInner(two.Stored());
    Assign(one, two);
    return true;
}

void CCSequence::Assign(const Action& one, const Action& two) {
    NestAbove(one.Stored());
    NestAbove(two.Stored());
    InitWithDuration(one->Duration() + two->Duration());
    m_pActions = {one, two};
    _HasInfiniteAction = IsForever(one) || IsForever(two);
}

bool CCSequence::Holds(const CCAction& action) const {
    return Reaches(m_pActions[0].Stored(), action) || Reaches(m_pActions[1].Stored(), action);
}

bool CCSequence::IsDone() const {
    // `m_last` is -1 until the first update, so it has to be tested before it can serve as an
    // index.
    if (_HasInfiniteAction && m_last >= 0 && IsForever(m_pActions[static_cast<std::size_t>(m_last)])) {
        return false;
    }
    return CCActionInterval::IsDone();
}

void CCSequence::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    // The share of the whole that belongs to the first child: 1 s followed by 3 s gives 0.25.
    // Neither child is started here; `Update` does that when its turn comes.
    m_split = m_pActions[0]->Duration() / m_fDuration;
    m_last = -1;
}

void CCSequence::Stop() {
    // Only the child whose turn it is gets stopped; `Update` has already stopped the other if it
    // ran.
    if (m_last != -1) {
        m_pActions[static_cast<std::size_t>(m_last)]->Stop();
    }
    CCActionInterval::Stop();
}

void CCSequence::Step(float dt) {
    // Bypasses the base step and with it `Update`, so an endless first child never gives way to
    // the second.
    if (m_last >= 0 && IsForever(m_pActions[static_cast<std::size_t>(m_last)])) {
        return m_pActions[static_cast<std::size_t>(m_last)]->Step(dt);
    }
    CCActionInterval::Step(dt);
}

void CCSequence::Update(float time) {
    const Ref<CCNode> target = Target();
    int found = 0;
    float newTime = 0;
    // With a split of 0.25, time 0.1 gives the first child 0.4, and time 0.625 gives the second
    // (0.625 - 0.25) / 0.75 = 0.5. The tests for a split of 0 or 1 avoid dividing by zero.
    if (time < m_split) {
        newTime = m_split != 0 ? time / m_split : 1;
    } else {
        found = 1;
        newTime = m_split == 1 ? 1 : (time - m_split) / (1 - m_split);
    }
    if (found == 1) {
        // One update can jump past the whole first child. It is still started, finished and
        // stopped, so that its effects are in place before the second child starts.
        if (m_last == -1) {
            m_pActions[0]->StartWithTarget(target);
            m_pActions[0]->Update(1);
            m_pActions[0]->Stop();
        } else if (m_last == 0) {
            // The last update of the first child usually fell short of its end, so it is brought
            // to exactly 1 before it stops.
            m_pActions[0]->Update(1);
            m_pActions[0]->Stop();
        }
    } else if (m_last == 1) {
        // Time has run backwards over the split, as it does under `CCReverseTime`. The second
        // child is wound back to its start before the first takes over.
        m_pActions[1]->Update(0);
        m_pActions[1]->Stop();
    }
    const Action& current = m_pActions[static_cast<std::size_t>(found)];
    // A child that is already done is not updated again.
    if (found == m_last && current->IsDone()) {
        return;
    }
    // Starting happens only on a change of child; doing it on every update would restart the child
    // each frame.
    if (found != m_last) {
        current->StartWithTarget(target);
    }
    current->Update(newTime);
    m_last = found;
}

Ref<CCFiniteTimeAction> CCSequence::Reverse() {
    return Engine::New<CCSequence>(m_pActions[1]->Reverse(), m_pActions[0]->Reverse());
}

Ref<CCAction> CCSequence::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCSequence> copy = CopyAs(*this, zone, true).As<CCSequence>();
    if (copy) {
        // The children are copied too, so that the copy and the original do not drive the same
        // child objects.
        copy->Assign(CopyOf(m_pActions[0]), CopyOf(m_pActions[1]));
    }
    return copy;
}

CCSpawn::CCSpawn(const Engine::Params<Action>& actions) {
    const auto [first, second] = LeanLeft<CCSpawn>(actions);
    Assign(first, second);
}

bool CCSpawn::InitOneTwo(const Action& one, const Action& two) {
    CheckInner(one.Stored());
    CheckInner(two.Stored());
    Assign(one, two);
    return true;
}

void CCSpawn::Assign(const Action& one, const Action& two) {
    // Both children must end up equally long, since `Update` gives them the same fraction. With 1
    // s and 3 s, the first becomes a sequence of itself and a 2 s delay.
    const float d1 = one->Duration();
    const float d2 = two->Duration();
    InitWithDuration(std::max(d1, d2));
    m_pOne = one;
    m_pTwo = two;
    if (d1 > d2) {
        m_pTwo = Engine::New<CCSequence>(two, Engine::New<CCDelayTime>(d1 - d2));
    } else if (d1 < d2) {
        m_pOne = Engine::New<CCSequence>(one, Engine::New<CCDelayTime>(d2 - d1));
    }
    // Comes after the padding, so that it sees the children that will really run, wrappers
    // included.
    NestAbove(m_pOne.Stored());
    NestAbove(m_pTwo.Stored());
}

bool CCSpawn::Holds(const CCAction& action) const {
    return Reaches(m_pOne.Stored(), action) || Reaches(m_pTwo.Stored(), action);
}

void CCSpawn::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    m_pOne->StartWithTarget(target);
    m_pTwo->StartWithTarget(target);
}

void CCSpawn::Stop() {
    m_pOne->Stop();
    m_pTwo->Stop();
    CCActionInterval::Stop();
}

void CCSpawn::Update(float time) {
    if (m_pOne) {
        m_pOne->Update(time);
    }
    if (m_pTwo) {
        m_pTwo->Update(time);
    }
}

Ref<CCFiniteTimeAction> CCSpawn::Reverse() {
    // The children reversed here are the padded ones. A reversed sequence swaps its halves, so the
    // delay comes first and the shorter action plays at the end, a true mirror of the forward run.
    return Engine::New<CCSpawn>(m_pOne->Reverse(), m_pTwo->Reverse());
}

Ref<CCAction> CCSpawn::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCSpawn> copy = CopyAs(*this, zone, true).As<CCSpawn>();
    if (copy) {
        copy->Assign(CopyOf(m_pOne), CopyOf(m_pTwo));
    }
    return copy;
}

CCParallel::CCParallel(std::vector<Action> actions) : m_pActions(std::move(actions)) {
    // The longest duration has to be known before any padding. Lengths of 1, 3 and 2 s get delays
    // of 2, none and 1 s. An empty list leaves the duration asked for at 0.
    float longest = 0;
    for (const Action& action : m_pActions) {
        longest = std::max(longest, action->Duration());
    }
    for (Action& action : m_pActions) {
        if (action->Duration() < longest) {
            action = Engine::New<CCSequence>(action, Engine::New<CCDelayTime>(longest - action->Duration()));
        }
        NestAbove(action.Stored());
    }
    InitWithDuration(longest);
}

bool CCParallel::Holds(const CCAction& action) const {
    return std::any_of(m_pActions.begin(), m_pActions.end(),
                       [&](const Action& entry) { return Reaches(entry.Stored(), action); });
}

void CCParallel::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    for (const Action& action : m_pActions) {
        action->StartWithTarget(target);
    }
}

void CCParallel::Stop() {
    for (const Action& action : m_pActions) {
        action->Stop();
    }
    CCActionInterval::Stop();
}

void CCParallel::Update(float time) {
    for (const Action& action : m_pActions) {
        action->Update(time);
    }
}

Ref<CCFiniteTimeAction> CCParallel::Reverse() {
    std::vector<Action> reverses;
    for (const Action& action : m_pActions) {
        reverses.push_back(action->Reverse());
    }
    return Engine::New<CCParallel>(std::move(reverses));
}

Ref<CCAction> CCParallel::CopyInto(const Ref<CCAction>& zone) const {
    const Ref<CCParallel> copy = CopyAs(*this, zone).As<CCParallel>();
    // Each entry of the copy's list is replaced by a copy of the action, so the two lists do not
    // run the same objects.
    for (Action& action : copy->m_pActions) {
        action = CopyOf(action);
    }
    return copy;
}

void CCSequence::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    // Goes to both children, whether or not their turn has come.
    m_pActions[0]->ReleaseTarget();
    m_pActions[1]->ReleaseTarget();
}

void CCSpawn::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    m_pOne->ReleaseTarget();
    m_pTwo->ReleaseTarget();
}

void CCParallel::ReleaseTarget() {
    CCActionInterval::ReleaseTarget();
    for (const Action& action : m_pActions) {
        action->ReleaseTarget();
    }
}

} // namespace ZqAction
