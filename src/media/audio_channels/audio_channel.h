#pragma once

#include "media/audio_channels/audio_event.h"
#include "runtime/delegate.h"
#include "runtime/event.h"
#include "scene/behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZqFrame {

class AudioChannel;

using ChannelEmptyCallback =
    Engine::Delegate<void(Engine::Ref<AudioChannel>), struct ChannelEmptyCallbackTag>;
using FadeOutFinishCallback = Engine::Delegate<void(), struct FadeOutFinishCallbackTag>;

/// One priority level of the sound system, on a child of the manager's object. It plays events on sources of
/// the pool, collects the finished ones after every frame, and ramps its sources down while a higher channel
/// plays and back up when asked.
class ZQ_CLASS AudioChannel : public Engine::ScriptBehaviour {
public:
    AudioChannelId ChannelId = AudioChannelId::BackgroundChannel;
    float Volume = 1;
    /// The factor of a channel's volume while a higher channel plays.
    float VolumeDecrementPercentage = 1;
    /// A new source is refused while the channel tracks this many events.
    std::int32_t MaxAudioSourceUsage = 10;
    /// In the order of their first play.
    ZQ_TRANSIENT std::vector<Engine::Ref<AudioEvent>> PlayingAudioEvents;
    /// Raised on the late pass that empties the channel.
    ZQ_TRANSIENT Engine::Event<void(Engine::Ref<AudioChannel>), ChannelEmptyCallbackTag> EmptyCallback;
    ZQ_TRANSIENT Engine::RoutineHandle BatchIncVolumeRoutine;
    ZQ_TRANSIENT Engine::RoutineHandle BatchDecVolumeRoutine;
    /// The name of the channel's id, which starts its log lines.
    ZQ_TRANSIENT std::string TAG;

    void RegisterChannelEmptyCallback(const ChannelEmptyCallback& callback);
    void DeregisterChannelEmptyCallback(const ChannelEmptyCallback& callback);

    /// True when a source started. `highAudioChannelEventPlaying` starts it ducked.
    bool PlayAudioEvent(const Engine::Ref<AudioEvent>& audioEvent, bool highAudioChannelEventPlaying);
    bool IsThereAnyEventPlaying() const { return !PlayingAudioEvents.empty(); }

    /// Ramps every playing source down to its ducked volume; ignored while that ramp runs.
    void DecrementVolumeWhenHighPriorityChannelPlaying();
    /// Ramps every playing source back up to its normal volume; ignored while that ramp runs.
    void RestoreDefaultVolume();

    /// The volume a new source of the event gets.
    float CalcEventVolume(const Engine::Ref<AudioEvent>& audioEvent, bool highAudioChannelEventPlaying) const;

    /// Lowers the source's volume by 0.1 every 0.2 s down to `v`, then calls back.
    Engine::Steps FadeOut(Engine::Ref<Engine::AudioSource> source, float v,
                          FadeOutFinishCallback finishCallback);
    /// Raises the source's volume by 0.1 every 0.1 s up to `v`.
    Engine::Steps FadeIn(Engine::Ref<Engine::AudioSource> source, float v);
    Engine::Steps BatchVolumeOperationRoutine(bool inc);

    void DumpPlayingEvent() const;

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    Engine::Ref<Engine::AudioSource> GetFreeAudioSource();
    void CollectFinishedSources(AudioEvent& audioEvent);
    void PopAudioEventFirstAudioSource(AudioEvent& audioEvent);
    void StartTargetVolumes(bool ducked);
};

} // namespace ZqFrame
