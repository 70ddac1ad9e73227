/*
 * Keeps per-frame updates in three lists by the sign of their priority, and timers in a table by
 * target, and runs both in one pass. `Update` walks the lists, then each target's timers, and sets
 * `m_bUpdateHashLocked` meanwhile. Under that flag a removed update is only marked, for `Purge` to
 * erase at the end, and a removed timer is parked in `_droppedTimers`. The table entry whose
 * timers are running is removed only after they have finished, which `m_pCurrentTarget` and its
 * salvaged flag arrange.
 */
#include "actions/scheduling/cc_scheduler.h"

#include "actions/base/cc_macros.h"
#include "actions/base/kit_log.h"
#include "actions/nodes/target_object.h"
#include "lua/lua_exception.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"

namespace ZqAction {

using Engine::Object;
using Engine::Ref;

CCScheduler::~CCScheduler() {
    UnscheduleAll();
}

CCTimer::Selector CCScheduler::ScheduleSelector(const CCTimer::Selector& selector, const Ref<Object>& target,
                                                float interval, std::uint32_t repeat, float delay,
                                                bool paused) {
    // The mutex is not recursive, so nothing called below may schedule a selector on this
    // scheduler.
    const std::lock_guard lock(_timersLock);
    if (!target) {
        throw Engine::ArgumentError("A scheduled selector needs a target.");
    }
    HashTimeEntry* entry = FindTimers(target.Stored());
    if (!entry) {
        entry = &m_pHashForTimers.Add(target.Stored());
        entry->Target = target;
        // `paused` counts only when the target gets its entry; later timers join it in whatever
        // pause state it has.
        entry->Paused = paused;
    }
    for (const Ref<CCTimer>& timer : entry->Timers) {
        if (timer->GetSelector() == selector) {
            CCLog::Log(Engine::Format(
                "CCSheduler#scheduleSelector. Selector already scheduled. Updating interval from: {0} to {1}",
                timer->Interval(), interval));
            // The `repeat`, `delay` and `paused` of this call are ignored.
            timer->SetInterval(interval);
            return nullptr;
        }
    }
    entry->Timers.push_back(
        Engine::New<CCTimer>(Ref<CCScheduler>(this), target, selector, interval, repeat, delay));
    return selector;
}

void CCScheduler::ScheduleUpdateForTarget(const Ref<ICCSelectorProtocol>& target, int priority, bool paused) {
    if (!target) {
        throw Engine::ArgumentError("A scheduled update needs a target.");
    }
    const auto known = m_pHashForUpdates.find(target.StoredObject());
    if (known != m_pHashForUpdates.end()) {
        // A target unscheduled earlier in the pass is still in its list until `Purge`, so clearing
        // the mark brings it back in place.
        known->second.Entry->MarkedForDeletion = false;
        return;
    }
    UpdateList& list = priority == 0 ? m_pUpdates0List : priority < 0 ? m_pUpdatesNegList : m_pUpdatesPosList;
    auto place = list.end();
    if (priority != 0) {
        // Stops at the first larger priority, so equal ones run in the order they were added: a
        // new 5 in 1, 5, 9 goes just before the 9.
        place = std::find_if(list.begin(), list.end(),
                             [&](const ListEntry& entry) { return entry.Priority > priority; });
    }
    const auto entry = list.insert(place, ListEntry{false, paused, priority, target});
    // Iterators of a `std::list` survive other inserts and erases, so the record can keep one for
    // direct removal.
    m_pHashForUpdates.emplace(target.StoredObject(), HashUpdateEntry{&list, entry});
}

void CCScheduler::UnscheduleSelector(const CCTimer::Selector& selector, const Ref<Object>& target) {
    if (!selector || !target) {
        return;
    }
    HashTimeEntry* entry = FindTimers(target.Stored());
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->Timers.size(); ++i) {
        if (entry->Timers[i]->GetSelector() == selector) {
            return RemoveTimerAt(*entry, i);
        }
    }
}

void CCScheduler::UnscheduleTimer(const CCTimer& timer, const Object* target) {
    HashTimeEntry* entry = FindTimers(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->Timers.size(); ++i) {
        if (entry->Timers[i].Stored() == &timer) {
            return RemoveTimerAt(*entry, i);
        }
    }
}

void CCScheduler::RemoveTimerAt(HashTimeEntry& entry, std::size_t index) {
    if (entry.Timers[index].Stored() == entry.CurrentTimer) {
        entry.CurrentTimerSalvaged = true;
    }
    // Holding the timer until the pass ends keeps it from being destroyed while its selector may
    // still be running.
    if (m_bUpdateHashLocked) {
        _droppedTimers.push_back(entry.Timers[index]);
    }
    entry.Timers.erase(entry.Timers.begin() + static_cast<std::ptrdiff_t>(index));
    // Later timers move down by one, so the running index follows. Removing timer 1 while it runs
    // sets the index to 0, and the loop's increment then reaches the timer that moved into place
    // 1.
    if (entry.TimerIndex >= static_cast<int>(index)) {
        --entry.TimerIndex;
    }
    if (!entry.Timers.empty()) {
        return;
    }
    // The pass still uses this entry, so its removal is left to the clean-up in `Update`. In the
    // other case the entry must not be touched after `RemoveHashElement`.
    if (&entry == m_pCurrentTarget) {
        m_bCurrentTargetSalvaged = true;
    } else {
        RemoveHashElement(entry);
    }
}

void CCScheduler::UnscheduleAllForTarget(const Ref<Object>& target) {
    if (!target) {
        return;
    }
    if (HashTimeEntry* entry = FindTimers(target.Stored())) {
        if (entry->CurrentTimer) {
            entry->CurrentTimerSalvaged = true;
        }
        if (m_bUpdateHashLocked) {
            // Has to precede the clear, which could otherwise drop the last reference to the
            // running timer.
            _droppedTimers.insert(_droppedTimers.end(), entry->Timers.begin(), entry->Timers.end());
        }
        entry->Timers.clear();
        if (entry == m_pCurrentTarget) {
            m_bCurrentTargetSalvaged = true;
        } else {
            RemoveHashElement(*entry);
        }
    }
    UnscheduleUpdateForTarget(target);
}

void CCScheduler::UnscheduleUpdateForTarget(const Ref<Object>& target) {
    if (!target) {
        return;
    }
    const auto found = m_pHashForUpdates.find(target.Stored());
    if (found == m_pHashForUpdates.end()) {
        return;
    }
    // `RunUpdates` holds an iterator to the next node during a call; erasing that node here would
    // leave it dangling.
    if (m_bUpdateHashLocked) {
        found->second.Entry->MarkedForDeletion = true;
    } else {
        RemoveUpdateFromHash(target.Stored());
    }
}

// The target must have an update, since the lookup is not checked.
void CCScheduler::RemoveUpdateFromHash(const Object* target) {
    const auto found = m_pHashForUpdates.find(target);
    // Copied because erasing the hash record destroys the list pointer and iterator that the last
    // step needs.
    const HashUpdateEntry record = found->second;
    m_pHashForUpdates.erase(found);
    record.List->erase(record.Entry);
}

void CCScheduler::RemoveHashElement(HashTimeEntry& entry) {
    if (m_bUpdateHashLocked) {
        _droppedTimers.insert(_droppedTimers.end(), entry.Timers.begin(), entry.Timers.end());
    }
    entry.Timers.clear();
    m_pHashForTimers.Remove(entry.Target.Stored());
}

// Visits updates in running order. A minimum of -5 takes the negative ones from -5 up and all the
// others; a minimum of 3 takes only positive ones from 3 up.
template <class Visit>
void CCScheduler::ForEachListFrom(int minPriority, Visit visit) {
    const auto walk = [&](UpdateList& list, bool all) {
        for (auto entry = list.begin(); entry != list.end();) {
            const auto next = std::next(entry);
            if (all || entry->Priority >= minPriority) {
                visit(*entry);
            }
            entry = next;
        }
    };
    if (minPriority < 0) {
        walk(m_pUpdatesNegList, false);
    }
    if (minPriority <= 0) {
        walk(m_pUpdates0List, true);
    }
    walk(m_pUpdatesPosList, false);
}

void CCScheduler::UnscheduleAllWithMinPriority(int minPriority) {
    // Collected first, because unscheduling changes the containers being walked; the references
    // also keep each target alive until its turn.
    std::vector<Ref<Object>> targets;
    m_pHashForTimers.ForEach([&](const HashTimeEntry& entry) { targets.push_back(entry.Target); });
    for (const Ref<Object>& target : targets) {
        UnscheduleAllForTarget(target);
    }
    targets.clear();
    ForEachListFrom(minPriority,
                    [&](const ListEntry& entry) { targets.emplace_back(entry.Target.StoredObject()); });
    for (const Ref<Object>& target : targets) {
        UnscheduleAllForTarget(target);
    }
}

std::vector<Ref<Object>> CCScheduler::PauseAllTargetsWithMinPriority(int minPriority) {
    std::vector<Ref<Object>> paused;
    // Timers have no priority, so their targets pause whatever the minimum is.
    m_pHashForTimers.ForEach([&](HashTimeEntry& entry) {
        entry.Paused = true;
        paused.push_back(entry.Target);
    });
    ForEachListFrom(minPriority, [&](ListEntry& entry) {
        entry.Paused = true;
        paused.emplace_back(entry.Target.StoredObject());
    });
    return paused;
}

void CCScheduler::ResumeTargets(const std::vector<Ref<Object>>& targets) {
    for (const Ref<Object>& target : targets) {
        ResumeTarget(target);
    }
}

void CCScheduler::SetPaused(const Ref<Object>& target, bool paused) {
    if (!target) {
        return;
    }
    if (HashTimeEntry* entry = FindTimers(target.Stored())) {
        entry->Paused = paused;
    }
    if (const auto found = m_pHashForUpdates.find(target.Stored()); found != m_pHashForUpdates.end()) {
        found->second.Entry->Paused = paused;
    }
}

// The timers' entry decides when there is one, and the update's own flag counts only without it.
// The two can differ after a pause by minimum priority. A target that is not scheduled is not
// paused.
bool CCScheduler::IsTargetPaused(const Ref<Object>& target) const {
    if (const HashTimeEntry* entry = FindTimers(target.Stored())) {
        return entry->Paused;
    }
    const auto found = m_pHashForUpdates.find(target.Stored());
    return found != m_pHashForUpdates.end() && found->second.Entry->Paused;
}

void CCScheduler::Update(float dt) {
    if (TimeScale != 1) {
        dt *= TimeScale;
    }
    if (m_bUpdateHashLocked) {
        Detail::WarnKitOnce(
            _warnedOfReentry,
            "CCScheduler :: Update : called from inside its own pass, which it does not run again");
        return;
    }
    m_bUpdateHashLocked = true;
    // Also runs when an exception leaves the pass, so the scheduler does not stay locked. Marked
    // updates that missed `Purge` are skipped until a later pass erases them.
    const Engine::ScopeExit cleanUp([this] {
        m_pCurrentTarget = nullptr;
        // Unlocked before the clear, so that if destroying a timer unschedules another, nothing is
        // added to the vector being emptied.
        m_bUpdateHashLocked = false;
        _droppedTimers.clear();
    });

    RunUpdates(m_pUpdatesNegList, dt);
    RunUpdates(m_pUpdates0List, dt);
    RunUpdates(m_pUpdatesPosList, dt);

    m_pHashForTimers.Walk([&](HashTimeEntry& entry, std::size_t, std::size_t) {
        m_pCurrentTarget = &entry;
        m_bCurrentTargetSalvaged = false;
        const Engine::ScopeExit afterTarget([&] {
            m_pCurrentTarget = nullptr;
            // A callback may have scheduled a new selector after the last one was removed; the
            // entry then stays.
            if (m_bCurrentTargetSalvaged && entry.Timers.empty()) {
                RemoveHashElement(entry);
            }
            m_bCurrentTargetSalvaged = false;
        });
        if (!entry.Paused) {
            RunTimers(entry, dt);
        }
    });
    // Still runs under the lock, so if releasing a target unschedules another, that one is only
    // marked and the walk's saved iterator stays valid.
    Purge();
}

void CCScheduler::RunUpdates(UpdateList& list, float dt) {
    for (auto entry = list.begin(); entry != list.end();) {
        // Read before the call, so an update inserted directly behind the running one waits for
        // the next pass.
        const auto next = std::next(entry);
        if (!entry->Paused && !entry->MarkedForDeletion) {
            UpdateTarget(entry->Target, dt);
        }
        entry = next;
    }
}

void CCScheduler::RunTimers(HashTimeEntry& entry, float dt) {
    for (entry.TimerIndex = 0; entry.TimerIndex < static_cast<int>(entry.Timers.size()); ++entry.TimerIndex) {
        // Holds its own reference, since the selector may remove this timer or add others and so
        // reallocate the vector.
        const Ref<CCTimer> timer = entry.Timers[static_cast<std::size_t>(entry.TimerIndex)];
        entry.CurrentTimer = timer.Stored();
        entry.CurrentTimerSalvaged = false;
        const Engine::ScopeExit reset([&] { entry.CurrentTimer = nullptr; });
        UpdateTarget(timer, dt);
    }
}

void CCScheduler::UpdateTarget(const Ref<ICCSelectorProtocol>& target, float dt) {
    if (!OnUnhandledException) {
        return target->Update(dt);
    }
    try {
        target->Update(dt);
    } catch (const std::exception& exception) {
        Engine::LuaException::Show(exception);
        OnUnhandledException(Engine::New<Engine::ExceptionInfo>(exception));
    }
}

void CCScheduler::Purge() {
    for (UpdateList* list : {&m_pUpdatesNegList, &m_pUpdates0List, &m_pUpdatesPosList}) {
        for (auto entry = list->begin(); entry != list->end();) {
            const auto next = std::next(entry);
            if (entry->MarkedForDeletion) {
                // The hash record goes first, because its key is read from the list node that is
                // erased next.
                m_pHashForUpdates.erase(entry->Target.StoredObject());
                list->erase(entry);
            }
            entry = next;
        }
    }
}

// Gives null for a target that is not a `TargetObject`.
Ref<Engine::SceneObject> CCScheduler::GetTargetProfilerGameobject(const Ref<Object>& target) const {
    const Ref<TargetObject> node = target.As<TargetObject>();
    return node ? node->gameObject() : nullptr;
}

} // namespace ZqAction
