#pragma once

#include "animation/skeletal/animation_state_data.h"
#include "animation/skeletal/bone.h"
#include "runtime/event.h"

namespace Skeletal {
struct TrackEntryDelegateTag;
struct TrackEntryEventDelegateTag;
} // namespace Skeletal

namespace Engine::Skeletal {

class TrackEntry;

/// An event key as a track passed it.
class ZQ_CLASS ZQ_NAME("Skeletal.TrackEvent") TrackEvent final : public Object {
public:
    ZQ_NATIVE TrackEvent(Ref<EventKey> data, float time) : _data(std::move(data)), _time(time) {}

    ZQ_PROPERTY const Ref<EventKey>& Data() const { return _data; }
    /// Seconds into the animation.
    ZQ_PROPERTY float Time() const { return _time; }
    ZQ_PROPERTY int Int() const { return _data->intValue; }
    ZQ_PROPERTY float Float() const { return _data->floatValue; }
    ZQ_PROPERTY const std::string& String() const { return _data->stringValue; }

    std::string ToString() const override { return _data->name; }

private:
    Ref<EventKey> _data;
    float _time;
};

using TrackEntryDelegate = Delegate<void(Ref<TrackEntry>), ::Skeletal::TrackEntryDelegateTag>;
using TrackEntryEventDelegate =
    Delegate<void(Ref<TrackEntry>, Ref<TrackEvent>), ::Skeletal::TrackEntryEventDelegateTag>;
using TrackEntryHandlers = Engine::Event<void(Ref<TrackEntry>), ::Skeletal::TrackEntryDelegateTag>;
using TrackEntryEventHandlers =
    Engine::Event<void(Ref<TrackEntry>, Ref<TrackEvent>), ::Skeletal::TrackEntryEventDelegateTag>;

/// One animation on a track of an animation state, with where it stands.
class ZQ_CLASS ZQ_NAME("Skeletal.TrackEntry") TrackEntry final : public Object {
public:
    /// Raised on its first update; when it has been replaced or cleared and no longer shows; each time it
    /// has played its animation through; and for each event key that it passes.
    TrackEntryHandlers Start;
    TrackEntryHandlers End;
    TrackEntryHandlers Complete;
    TrackEntryEventHandlers EventFired;

    ZQ_NATIVE TrackEntry(int trackIndex, Ref<Skeletal::Animation> animation, bool loop);

    ZQ_PROPERTY const Ref<Skeletal::Animation>& Animation() const { return _animation; }
    ZQ_PROPERTY int TrackIndex() const { return _trackIndex; }
    ZQ_PROPERTY bool Loop() const { return _loop; }
    ZQ_PROPERTY void SetLoop(bool loop) { _loop = loop; }
    /// For a queued entry: the time of the entry before it at which it starts.
    ZQ_PROPERTY float Delay() const { return _delay; }
    ZQ_PROPERTY void SetDelay(float seconds) { _delay = seconds; }
    /// Seconds since it started, scaled.
    ZQ_PROPERTY float TrackTime() const { return _trackTime; }
    ZQ_PROPERTY void SetTrackTime(float seconds) { _trackTime = seconds; }
    ZQ_PROPERTY float TimeScale() const { return _timeScale; }
    ZQ_PROPERTY void SetTimeScale(float scale) { _timeScale = scale; }
    /// How long it blends in over the entry that it replaced.
    ZQ_PROPERTY float MixDuration() const { return _mixDuration; }
    ZQ_PROPERTY void SetMixDuration(float seconds) { _mixDuration = seconds; }
    ZQ_PROPERTY float MixTime() const { return _mixTime; }
    /// Where in its animation it stands.
    ZQ_PROPERTY float AnimationTime() const;
    /// Whether it has played its animation through at least once.
    ZQ_PROPERTY bool IsComplete() const { return _completions > 0; }
    /// The entry queued after it, or none.
    ZQ_PROPERTY Ref<TrackEntry> Next() const { return _next; }
    ZQ_PROPERTY Ref<TrackEntry> MixingFrom() const { return _mixingFrom; }

private:
    friend class AnimationState;

    int _trackIndex;
    Ref<Skeletal::Animation> _animation;
    bool _loop;
    float _delay = 0;
    float _trackTime = 0;
    float _timeScale = 1;
    float _mixDuration = 0;
    float _mixTime = 0;
    int _completions = 0;
    bool _hasStarted = false;
    Ref<TrackEntry> _next;
    Ref<TrackEntry> _mixingFrom;
};

/// Plays animations on numbered tracks, a later track over an earlier, and raises their start, end,
/// completion and events both on the entry and on itself.
class ZQ_CLASS ZQ_NAME("Skeletal.AnimationState") AnimationState final : public Object {
public:
    TrackEntryHandlers Start;
    TrackEntryHandlers End;
    TrackEntryHandlers Complete;
    TrackEntryEventHandlers EventFired;

    explicit AnimationState(Ref<AnimationStateData> data);

    ZQ_PROPERTY const Ref<AnimationStateData>& Data() const { return _data; }
    ZQ_PROPERTY float TimeScale() const { return _timeScale; }
    ZQ_PROPERTY void SetTimeScale(float scale) { _timeScale = scale; }
    /// One slot a track; an empty track holds none.
    ZQ_PROPERTY const std::vector<Ref<TrackEntry>>& Tracks() const { return _tracks; }

    /// Replaces what the track plays, blending over the mix that the data gives; the entry that blends out
    /// goes on moving but raises nothing more. Throws for an animation that the skeleton lacks.
    Ref<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    Ref<TrackEntry> SetAnimation(int trackIndex, const Ref<Skeletal::Animation>& animation, bool loop);
    /// Queues it after the last entry of the track. A delay of 0 or less counts from the end of that entry's
    /// animation.
    Ref<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    Ref<TrackEntry> AddAnimation(int trackIndex, const Ref<Skeletal::Animation>& animation, bool loop,
                                 float delay);
    Ref<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();

    /// Moves every track on by `deltaTime` seconds and raises what happened.
    void Update(float deltaTime);
    /// Puts the bones in their setup pose, then in that of each track.
    void Apply(Skeleton& skeleton) const;

private:
    Ref<Skeletal::Animation> Find(std::string_view name) const;
    Ref<TrackEntry>& Slot(int trackIndex);
    void UpdateEntry(Ref<TrackEntry> entry, float deltaTime);
    /// Steps one entry and begins its queued one when that is due, which it answers.
    Ref<TrackEntry> StepEntry(const Ref<TrackEntry>& entry, float deltaTime);
    void Begin(int trackIndex, const Ref<TrackEntry>& entry);
    void Finish(const Ref<TrackEntry>& entry);

    void RaiseStart(const Ref<TrackEntry>& entry);
    void RaiseEnd(const Ref<TrackEntry>& entry);
    void RaiseComplete(const Ref<TrackEntry>& entry);
    void RaiseEvent(const Ref<TrackEntry>& entry, const Ref<TrackEvent>& event);

    Ref<AnimationStateData> _data;
    float _timeScale = 1;
    std::vector<Ref<TrackEntry>> _tracks;
};

} // namespace Engine::Skeletal
