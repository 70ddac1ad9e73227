/*
 * Plays skeletal animations on numbered tracks, each with one current entry that may still blend
 * out of the one before it. Update moves the times, raises the events and begins a queued entry
 * whose delay has passed; Apply then poses a skeleton from those times. Listeners run in the
 * middle of this work and may change the tracks, so a slot gets its new entry before they hear of
 * the change, and StepEntry looks at it again after they have run.
 */
#include "animation/skeletal/animation_state.h"

#include "animation/cycles.h"
#include "runtime/console.h"
#include "runtime/numbers.h"

#include <cmath>

namespace Engine::Skeletal {
namespace {

/// Tracks beyond this are a mistake, not a figure.
constexpr int MaxTracks = 64;
/// Queued entries that one update of a track begins; the rest begin in the updates that follow, so a listener
/// that queues an empty animation whenever one completes cannot hold up the frame.
constexpr int MaxBegunAnUpdate = 16;

template <class Handlers, class... Arguments>
void Raise(const Handlers& handlers, const Arguments&... arguments) {
    handlers.ForEach([&](const auto& listener) { Guarded([&] { listener(arguments...); }); });
}

} // namespace

TrackEntry::TrackEntry(int trackIndex, Ref<Skeletal::Animation> animation, bool loop)
    : _trackIndex(trackIndex), _animation(std::move(animation)), _loop(loop) {}

float TrackEntry::AnimationTime() const {
    const float duration = _animation->Duration();
    // An empty animation stays at 0, since fmod by 0 gives NaN. With a duration of 2 and a track
    // time of 5, a loop is at 1 and a single play holds at 2.
    if (duration <= 0) {
        return 0;
    }
    return _loop ? std::fmod(_trackTime, duration) : std::min(_trackTime, duration);
}

AnimationState::AnimationState(Ref<AnimationStateData> data) : _data(std::move(data)) {
    if (!_data) {
        throw ArgumentError("An animation state needs its mixes.");
    }
}

Ref<Skeletal::Animation> AnimationState::Find(std::string_view name) const {
    const Ref<Skeletal::Animation> animation = _data->SkeletonData()->FindAnimation(name);
    if (!animation) {
        throw ArgumentError("The skeleton has no animation " + std::string(name) + ".");
    }
    return animation;
}

Ref<TrackEntry>& AnimationState::Slot(int trackIndex) {
    CheckIndex(trackIndex, MaxTracks);
    if (static_cast<std::size_t>(trackIndex) >= _tracks.size()) {
        _tracks.resize(static_cast<std::size_t>(trackIndex) + 1);
    }
    return _tracks[static_cast<std::size_t>(trackIndex)];
}

Ref<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    return SetAnimation(trackIndex, Find(animationName), loop);
}

Ref<TrackEntry> AnimationState::SetAnimation(int trackIndex, const Ref<Skeletal::Animation>& animation,
                                             bool loop) {
    // Entries use their animation without a null test, so none may be made without one.
    if (!animation) {
        throw ArgumentError("An animation is needed.");
    }
    const auto entry = New<TrackEntry>(trackIndex, animation, loop);
    Begin(trackIndex, entry);
    return entry;
}

Ref<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                             float delay) {
    return AddAnimation(trackIndex, Find(animationName), loop, delay);
}

Ref<TrackEntry> AnimationState::AddAnimation(int trackIndex, const Ref<Skeletal::Animation>& animation,
                                             bool loop, float delay) {
    Ref<TrackEntry> last = Slot(trackIndex);
    if (!last) {
        const Ref<TrackEntry> entry = SetAnimation(trackIndex, animation, loop);
        entry->_delay = std::max(delay, 0.0f);
        return entry;
    }
    while (last->_next) {
        last = last->_next;
    }
    if (!animation) {
        throw ArgumentError("An animation is needed.");
    }
    const auto entry = New<TrackEntry>(trackIndex, animation, loop);
    // The delay is measured in the track time of the entry before. Zero or less counts from the
    // end of its first pass: after an animation of 2 seconds, 0 gives 2, -0.5 gives 1.5 and -3
    // gives 0.
    entry->_delay = delay > 0 ? delay : std::max(last->_animation->Duration() + delay, 0.0f);
    last->_next = entry;
    return entry;
}

Ref<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    return trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < _tracks.size()
               ? _tracks[static_cast<std::size_t>(trackIndex)]
               : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
    const Ref<TrackEntry> current = GetCurrent(trackIndex);
    if (current) {
        // Emptied before Finish, so that an animation set by an End listener is not wiped.
        _tracks[static_cast<std::size_t>(trackIndex)] = nullptr;
        Finish(current);
    }
}

void AnimationState::ClearTracks() {
    for (int index = 0; index < CountOf(_tracks); ++index) {
        ClearTrack(index);
    }
}

void AnimationState::Begin(int trackIndex, const Ref<TrackEntry>& entry) {
    const Ref<TrackEntry> current = std::exchange(Slot(trackIndex), entry);
    if (!current) {
        return;
    }
    current->_next = nullptr;
    entry->_mixDuration = _data->GetMix(current->_animation, entry->_animation);
    // An entry replaced before its first update has raised no Start, so it is not blended from and
    // Finish raises no End for it.
    if (entry->_mixDuration > 0 && current->_hasStarted) {
        // Only the entry that is left blends out; one that it was still blending out of ends now, or every
        // change during a mix would add a link to the chain.
        if (const Ref<TrackEntry> older = std::exchange(current->_mixingFrom, nullptr)) {
            Finish(older);
        }
        entry->_mixingFrom = current;
        return;
    }
    Finish(current);
}

/// Ends an entry that no longer shows, and the one that it still blended out of.
void AnimationState::Finish(const Ref<TrackEntry>& entry) {
    if (const Ref<TrackEntry> from = std::exchange(entry->_mixingFrom, nullptr)) {
        Finish(from);
    }
    if (entry->_hasStarted) {
        RaiseEnd(entry);
    }
}

void AnimationState::Update(float deltaTime) {
    // A copy, since listeners may resize _tracks. The test below skips an entry that a listener on
    // an earlier track has replaced.
    const std::vector<Ref<TrackEntry>> tracks = _tracks;
    for (const Ref<TrackEntry>& entry : tracks) {
        if (entry && GetCurrent(entry->_trackIndex) == entry) {
            UpdateEntry(entry, deltaTime * _timeScale * entry->_timeScale);
        }
    }
}

void AnimationState::UpdateEntry(Ref<TrackEntry> entry, float deltaTime) {
    for (int begun = 0; entry && begun <= MaxBegunAnUpdate; ++begun) {
        // Only the entry already playing takes the time; one begun after it is stepped by 0, which
        // raises its Start in this same update. Time past a delay is not carried over: with a
        // delay of 1 and a track time of 1.3, the 0.3 is dropped.
        entry = StepEntry(entry, begun == 0 ? deltaTime : 0);
    }
}

Ref<TrackEntry> AnimationState::StepEntry(const Ref<TrackEntry>& entry, float deltaTime) {
    // Set before Start is raised, so that an entry replaced by its own Start listener still gets
    // its End.
    const bool isFirst = !std::exchange(entry->_hasStarted, true);
    if (isFirst) {
        RaiseStart(entry);
    }
    const float from = entry->_trackTime;
    const float to = from + deltaTime;
    entry->_trackTime = to;

    const Skeletal::Animation& animation = *entry->_animation;
    for (const Ref<EventKey>& key : animation.EventsBetween(from, to, entry->_loop, isFirst)) {
        RaiseEvent(entry, New<TrackEvent>(key, key->time));
    }
    const float duration = animation.Duration();
    // An empty animation completes once. A loop of 2 seconds at time 5 has completed twice.
    const int completions = duration <= 0  ? 1
                            : entry->_loop ? FloorToInt(static_cast<double>(to) / duration)
                                           : (to >= duration ? 1 : 0);
    // One step raises at most MaxCyclesAStep completions: going from 0 to 1000, the count skips to
    // 936 and 64 are raised. The subtraction is done in 64 bits, since a count near the lowest int
    // would overflow.
    entry->_completions = static_cast<int>(
        std::max<std::int64_t>(entry->_completions, std::int64_t{completions} - MaxCyclesAStep));
    while (entry->_completions < completions) {
        ++entry->_completions;
        RaiseComplete(entry);
    }

    if (const Ref<TrackEntry> mixingFrom = entry->_mixingFrom) {
        // What blends out goes on moving, but raises nothing more.
        mixingFrom->_trackTime += deltaTime;
        entry->_mixTime += deltaTime;
        if (entry->_mixTime >= entry->_mixDuration) {
            entry->_mixingFrom = nullptr;
            Finish(mixingFrom);
        }
    }
    // Read after the listeners have run, so that an entry queued by a Complete listener can begin
    // now. The test of the track is needed because ClearTrack leaves _next in place: without it, a
    // track cleared by a listener would start up again.
    const Ref<TrackEntry> next = entry->_next;
    if (!next || entry->_trackTime < next->_delay || GetCurrent(entry->_trackIndex) != entry) {
        return nullptr;
    }
    Begin(entry->_trackIndex, next);
    next->_next = nullptr;
    return next;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Values that no animation drives any more must not linger from the last pose. Tracks then
    // apply in index order, a later one over an earlier.
    skeleton.SetToSetupPose();
    for (const Ref<TrackEntry>& entry : _tracks) {
        if (!entry) {
            continue;
        }
        float alpha = 1;
        if (const Ref<TrackEntry>& from = entry->_mixingFrom) {
            // The old animation is applied in full and the new one over it by its share: 0.1
            // seconds into a mix of 0.4 gives 0.25.
            from->_animation->Apply(skeleton, from->AnimationTime());
            alpha = entry->_mixDuration > 0 ? std::min(entry->_mixTime / entry->_mixDuration, 1.0f) : 1;
        }
        entry->_animation->Apply(skeleton, entry->AnimationTime(), alpha);
    }
}

void AnimationState::RaiseStart(const Ref<TrackEntry>& entry) {
    // The entry's own listeners hear before those of the whole state, as in the raises below.
    Raise(entry->Start, entry);
    Raise(Start, entry);
}

void AnimationState::RaiseEnd(const Ref<TrackEntry>& entry) {
    Raise(entry->End, entry);
    Raise(End, entry);
}

void AnimationState::RaiseComplete(const Ref<TrackEntry>& entry) {
    Raise(entry->Complete, entry);
    Raise(Complete, entry);
}

void AnimationState::RaiseEvent(const Ref<TrackEntry>& entry, const Ref<TrackEvent>& event) {
    Raise(entry->EventFired, entry, event);
    Raise(EventFired, entry, event);
}

} // namespace Engine::Skeletal
