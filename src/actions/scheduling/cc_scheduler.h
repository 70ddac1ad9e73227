#pragma once

#include "actions/base/slot_table.h"
#include "actions/scheduling/cc_timer.h"
#include "runtime/errors.h"
#include "runtime/event.h"
#include "scene/scene_object.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ZqAction {

/// Runs per-frame updates of targets by priority, then selector timers, once a frame. Removals during the
/// pass never disturb it. A target lives while it is scheduled here.
class ZQ_CLASS CCScheduler : public Engine::Object, public ICCSelectorProtocol {
public:
    static constexpr std::uint32_t kCCRepeatForever = 4294967295u;
    static constexpr int kCCPrioritySystem = -2147483647 - 1;
    static constexpr int kCCPriorityNonSystemMin = -2147483647;

    /// Scales the time that updates and timers see. Only scripts change it.
    float TimeScale = 1;
    /// Takes the exceptions of updates and timers while it has listeners; without, they leave the pass.
    Engine::Event<void(const Engine::Ref<Engine::ExceptionInfo>&)> OnUnhandledException;

    CCScheduler() = default;
    ~CCScheduler() override;
    CCScheduler(const CCScheduler&) = delete;
    CCScheduler& operator=(const CCScheduler&) = delete;

    /// Answers the selector, or null when the target had it already, whose current period then changes.
    CCTimer::Selector ScheduleSelector(const CCTimer::Selector& selector,
                                       const Engine::Ref<Engine::Object>& target, float interval,
                                       std::uint32_t repeat, float delay, bool paused);
    /// A target that has an update keeps its priority and pause state.
    void ScheduleUpdateForTarget(const Engine::Ref<ICCSelectorProtocol>& target, int priority, bool paused);
    void UnscheduleSelector(const CCTimer::Selector& selector, const Engine::Ref<Engine::Object>& target);
    /// Every timer of the target, and its update.
    void UnscheduleAllForTarget(const Engine::Ref<Engine::Object>& target);
    void UnscheduleUpdateForTarget(const Engine::Ref<Engine::Object>& target);
    void UnscheduleAll() { UnscheduleAllWithMinPriority(kCCPrioritySystem); }
    /// Every timer, whatever the priority, and the updates from that priority up.
    void UnscheduleAllWithMinPriority(int minPriority);
    std::vector<Engine::Ref<Engine::Object>> PauseAllTargets() {
        return PauseAllTargetsWithMinPriority(kCCPrioritySystem);
    }
    /// The targets that it paused; one may be listed for its timers and again for its update.
    std::vector<Engine::Ref<Engine::Object>> PauseAllTargetsWithMinPriority(int minPriority);
    void ResumeTargets(const std::vector<Engine::Ref<Engine::Object>>& targets);
    void PauseTarget(const Engine::Ref<Engine::Object>& target) { SetPaused(target, true); }
    void ResumeTarget(const Engine::Ref<Engine::Object>& target) { SetPaused(target, false); }
    bool IsTargetPaused(const Engine::Ref<Engine::Object>& target) const;

    /// The once-a-frame pass. A call from inside the pass, by an update or a timer, does nothing, and the
    /// first one says so in the log.
    ZQ_NAME("update") void Update(float dt) override;
    /// Calls the target, handing an exception to `OnUnhandledException` when it has listeners.
    void UpdateTarget(const Engine::Ref<ICCSelectorProtocol>& target, float dt);
    /// The scene object bound to a node target.
    Engine::Ref<Engine::SceneObject>
    GetTargetProfilerGameobject(const Engine::Ref<Engine::Object>& target) const;

    /// Takes exactly this timer off, leaving any other with the same selector.
    ZQ_NATIVE void UnscheduleTimer(const CCTimer& timer, const Engine::Object* target);

private:
    struct ListEntry {
        bool MarkedForDeletion = false;
        bool Paused = false;
        int Priority = 0;
        Engine::Ref<ICCSelectorProtocol> Target;
    };
    using UpdateList = std::list<ListEntry>;
    struct HashUpdateEntry {
        UpdateList* List = nullptr;
        UpdateList::iterator Entry;
    };
    struct HashTimeEntry {
        CCTimer* CurrentTimer = nullptr;
        bool CurrentTimerSalvaged = false;
        bool Paused = false;
        Engine::Ref<Engine::Object> Target;
        int TimerIndex = 0;
        std::vector<Engine::Ref<CCTimer>> Timers;
    };

    HashTimeEntry* FindTimers(const Engine::Object* target) const { return m_pHashForTimers.Find(target); }
    void SetPaused(const Engine::Ref<Engine::Object>& target, bool paused);
    void RunUpdates(UpdateList& list, float dt);
    void RunTimers(HashTimeEntry& entry, float dt);
    void RemoveTimerAt(HashTimeEntry& entry, std::size_t index);
    void RemoveHashElement(HashTimeEntry& entry);
    void RemoveUpdateFromHash(const Engine::Object* target);
    void Purge();
    template <class Visit>
    void ForEachListFrom(int minPriority, Visit visit);

    Detail::SlotTable<const Engine::Object*, HashTimeEntry> m_pHashForTimers;
    std::vector<Engine::Ref<CCTimer>> _droppedTimers;
    std::unordered_map<const Engine::Object*, HashUpdateEntry> m_pHashForUpdates;
    UpdateList m_pUpdates0List;
    UpdateList m_pUpdatesNegList;
    UpdateList m_pUpdatesPosList;
    HashTimeEntry* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
    bool m_bUpdateHashLocked = false;
    bool _warnedOfReentry = false;
    std::mutex _timersLock;
};

} // namespace ZqAction
