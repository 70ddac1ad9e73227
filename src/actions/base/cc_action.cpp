/*
 * Copies actions, keeps the trees that they form finite, and turns frame time into progress. Both
 * `Copy` calls end in the virtual `CopyInto`, so the action's own class decides what is copied.
 * `CheckInner` rules out loops before `NestAbove` counts the levels and records the holder, and
 * `Deepen` later climbs the trees along those records. An interval action is reset when it starts,
 * and each step then passes a clamped fraction to `Update`.
 */
#include "actions/base/cc_action.h"

#include "actions/base/cc_macros.h"

#include <algorithm>
#include <unordered_map>

namespace ZqAction {

using Engine::Ref;

namespace {

/// Levels of actions that an action may hold below it: a sequence of a thousand actions, or as many wrappers.
constexpr int MaxNesting = 1000;

} // namespace

Ref<CCAction> CCAction::Copy() {
    return CopyInto(nullptr);
}

Ref<Engine::Object> CCAction::Copy(const Ref<ICCCopyable>& zone) {
    if (!zone) {
        return CopyInto(nullptr);
    }
    const Ref<CCAction> action = zone.As<CCAction>();
    if (!action) {
        throw Engine::InvalidCastError("An action can only be copied into an action.");
    }
    // The copy would hand the action that it fills the actions that hold it.
    if (Holds(*action)) {
        throw Engine::ArgumentError("An action cannot be copied into one of the actions that it runs.");
    }
    return CopyInto(action);
}

void CCAction::CheckInner(const CCAction* inner) {
    if (Reaches(inner, *this)) {
        throw Engine::ArgumentError("An action cannot run itself.");
    }
    NestAbove(inner);
}

void CCAction::NestAbove(const CCAction* inner) {
    if (!inner) {
        return;
    }
    // Counted before the holder is recorded, so a refusal leaves the inner action's list as it
    // was. An inner action with 2 levels below it asks for 3 here.
    Deepen(inner->_nesting + 1);
    auto& holders = inner->_holders.list;
    if (!holders) {
        holders = std::make_unique<std::vector<Engine::Weak<CCAction>>>();
    }
    const bool known = std::ranges::any_of(
        *holders, [this](const Engine::Weak<CCAction>& holder) { return holder.StoredObject() == this; });
    if (!known) {
        std::erase_if(*holders, [](const Engine::Weak<CCAction>& holder) { return !holder; });
        holders->emplace_back(this);
    }
}

void CCAction::Deepen(int levels) {
    // The new counts, found before any is written, so that a refusal changes nothing.
    std::unordered_map<CCAction*, int> raised;
    // Strong references, so that the raw pointers in the map and the work list stay valid until
    // the counts are written.
    std::vector<Ref<CCAction>> kept;
    std::vector<std::pair<CCAction*, int>> pending = {{this, levels}};
    while (!pending.empty()) {
        const auto [action, wanted] = pending.back();
        pending.pop_back();
        const auto found = raised.find(action);
        // An action that already counts enough ends the climb on that path. One raised to 3 asks
        // its holder for 4; a holder already at 6 stays as it is.
        if (wanted <= (found == raised.end() ? action->_nesting : found->second)) {
            continue;
        }
        if (wanted > MaxNesting) {
            throw Engine::RangeError("Actions are nested deeper than " + std::to_string(MaxNesting) + ".");
        }
        raised[action] = wanted;
        if (!action->_holders.list) {
            continue;
        }
        for (const Engine::Weak<CCAction>& weak : *action->_holders.list) {
            const Ref<CCAction> holder = weak.Lock();
            if (holder && holder->Holds(*action)) {
                kept.push_back(holder);
                pending.emplace_back(holder.Get(), wanted + 1);
            }
        }
    }
    for (const auto& [action, nesting] : raised) {
        action->_nesting = nesting;
    }
}

Ref<CCAction> CCAction::CopyInto(const Ref<CCAction>& zone) const {
    return CopyAs(*this, zone);
}

void CCAction::StartWithTarget(const Ref<CCNode>& target) {
    _originalTarget = target;
    _target = target;
}

bool CCActionInterval::InitWithDuration(float d) {
    // The first step leaves the elapsed time at 0, so an action given a duration of 0 is not done
    // before its second step.
    m_fDuration = d == 0 ? CCMacros::FloatEpsilon : d;
    m_bFirstTick = true;
    m_elapsed = 0;
    return true;
}

void CCActionInterval::StartWithTarget(const Ref<CCNode>& target) {
    CCFiniteTimeAction::StartWithTarget(target);
    m_bFirstTick = true;
    m_elapsed = 0;
}

void CCActionInterval::Step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // With a duration of 2 and steps of 0.5, the fractions are 0, 0.25, 0.5, 0.75 and 1. Overshoot
    // is cut to 1, and the inner maximum avoids a division by zero after `SetDuration(0)`.
    Update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_fDuration, CCMacros::FloatEpsilon))));
}

Ref<CCFiniteTimeAction> CCActionInterval::Reverse() {
    throw Engine::InvalidOperationError("The method or operation is not implemented.");
}

Ref<CCFiniteTimeAction> CCActionInstant::Reverse() {
    return Copy().As<CCFiniteTimeAction>();
}

} // namespace ZqAction
