#pragma once

#include "runtime/console.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

#include <array>
#include <vector>

namespace Engine {

/// The behaviours of one per-frame pass. It is walked in place: a removed entry is blanked, and the gaps are
/// closed before the next walk. One that is added during a walk waits for the next.
class TickList {
public:
    explicit TickList(int pass) : _pass(pass) {}

    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    bool IsEmpty() const { return _entries.size() == _gaps; }

    template <class Visitor>
    void ForEach(Visitor visit) {
        CloseGaps();
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Behaviours lie all over memory: the one a few places on is fetched while this one runs.
            if (i + PrefetchDistance < count) {
                __builtin_prefetch(_entries[i + PrefetchDistance]);
            }
            if (Behaviour* behaviour = _entries[i]) {
                Guarded([&] { visit(*behaviour); });
            }
        }
    }

private:
    static constexpr std::size_t PrefetchDistance = 4;

    void CloseGaps();

    int _pass;
    std::vector<Behaviour*> _entries;
    std::size_t _gaps = 0;
};

/// The state behind the scene and the frame loop. Only this folder uses it.
class World {
public:
    static World& Get();

    std::vector<Ref<SceneObject>> roots;

    std::vector<Ref<SceneObject>> AllObjects() const;
    TickList& Pass(int pass) { return _passes[pass]; }

    void AddRoutine(RoutineHandle routine) { _routines.push_back(std::move(routine)); }
    void ResumeRoutines(RunningRoutine::Moment moment);

    void ScheduleDestruction(EngineObject& object, float delay);
    void DestroyWhatIsDue();

    /// Destroys every object in the scene and forgets all pending work.
    void Clear();

private:
    struct Doomed {
        Ref<EngineObject> object;
        double time;
    };

    std::array<TickList, Behaviour::PassCount> _passes = {TickList(0), TickList(1), TickList(2), TickList(3),
                                                          TickList(4)};
    std::vector<RoutineHandle> _routines;
    std::vector<Doomed> _doomed;
};

} // namespace Engine
