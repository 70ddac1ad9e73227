/*
 * Holds the scene's recurring and delayed work: the behaviours of each pass, the running routines
 * and the objects due for destruction. The code that these walks call may change the very lists
 * being walked. So they go by index, and entries are taken out before or after a walk, not during
 * it.
 */
#include "scene/world.h"

#include "runtime/lifetime.h"
#include "scene/time.h"

namespace Engine {

void TickList::Add(Behaviour& behaviour) {
    behaviour._places[_pass] = CountOf(_entries);
    _entries.push_back(&behaviour);
}

void TickList::Remove(Behaviour& behaviour) {
    const int place = std::exchange(behaviour._places[_pass], -1);
    if (place < 0) {
        return;
    }
    // Erasing would shift the entries under a running ForEach. The place is -1 by now, so a second
    // Remove does nothing.
    _entries[place] = nullptr;
    ++_gaps;
}

void TickList::CloseGaps() {
    if (std::exchange(_gaps, 0) == 0) {
        return;
    }
    // Closing [a, null, c] moves c from place 2 to 1; with its old place, Remove would blank the
    // wrong entry.
    std::erase(_entries, nullptr);
    for (int place = 0; place < CountOf(_entries); ++place) {
        _entries[place]->_places[_pass] = place;
    }
}

World& World::Get() {
    return Immortal<World>();
}

std::vector<Ref<SceneObject>> World::AllObjects() const {
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<SceneObject>& root : roots) {
        std::ranges::move(root->Subtree(), std::back_inserter(objects));
    }
    return objects;
}

void World::ResumeRoutines(RunningRoutine::Moment moment) {
    // A routine that is started during the walk has had its step.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        _routines[i]->ResumeIfDue(moment);
    }
    std::erase_if(_routines, [](const RoutineHandle& routine) { return routine->IsDone(); });
}

void World::ScheduleDestruction(EngineObject& object, float delay) {
    // A time of 0 has always come, so without a delay the object goes at the next
    // DestroyWhatIsDue. Delays run in scaled time and stand still at time scale 0.
    _doomed.push_back({object, delay > 0 ? Time::ExactNow() + delay : 0});
}

void World::DestroyWhatIsDue() {
    // A teardown may doom more objects, which then go in this same frame.
    for (std::size_t i = 0; i < _doomed.size(); ++i) {
        if (_doomed[i].time <= Time::ExactNow()) {
            // Taken out of the entry first, because a teardown that dooms another object can
            // reallocate the vector during the call.
            DestroyImmediate(std::exchange(_doomed[i].object, nullptr));
        }
    }
    std::erase_if(_doomed, [](const Doomed& doomed) { return !doomed.object; });
}

void World::Clear() {
    // Bounded, in case a teardown makes an object whose teardown makes another.
    constexpr int MaxRounds = 8;
    for (int round = 0; round < MaxRounds && !roots.empty(); ++round) {
        for (std::vector<Ref<SceneObject>> left = roots; !left.empty(); left.pop_back()) {
            DestroyImmediate(left.back());
        }
    }
    // Cleared last, so that whatever the teardowns queued is dropped too.
    _routines.clear();
    _doomed.clear();
}

} // namespace Engine
