/*
 * Starts sound events on pooled sources and follows them until they finish. A play checks the
 * event, picks a clip, borrows a source, lists it on the event and lists the event on the channel.
 * The late pass returns finished sources to the pool, drops events with none left and announces
 * that the channel has emptied. Volumes move in timed steps: a fade takes out a replaced source,
 * while a falling or a rising ramp aims the sources of each tracked event at its TargetVolume. The
 * ramps exclude each other through their handles, so a handle must be emptied when its ramp stops.
 */
#include "media/audio_channels/audio_channel.h"

#include "media/audio_channels/audio_source_pool.h"
#include "media/sound_log/sound_log.h"
#include "runtime/format.h"
#include "scene/routine.h"

namespace ZqFrame {

namespace {

// With these waits a rise is twice as quick as a fall: a change of 0.5 takes about 0.5 s up and 1
// s down.
constexpr float VolumeStep = 0.1f;
constexpr float RisingInterval = 0.1f;
constexpr float FallingInterval = 0.2f;

std::string ClipName(const Engine::AudioSource& source) {
    return source.Clip() ? source.Clip()->Name() : std::string();
}

} // namespace

// The name is taken once, from the id set by then; a later change of ChannelId would not reach the
// log lines.
void AudioChannel::OnCreate() {
    TAG = Engine::Value(ChannelId).ToString();
}

void AudioChannel::RegisterChannelEmptyCallback(const ChannelEmptyCallback& callback) {
    EmptyCallback += callback;
}

void AudioChannel::DeregisterChannelEmptyCallback(const ChannelEmptyCallback& callback) {
    EmptyCallback -= callback;
}

// Refusals that change no list come first. Past the limit check a replaced source is already
// fading and the in-turn cursor may have moved on, even if no source is free and the result is
// false.
bool AudioChannel::PlayAudioEvent(const Engine::Ref<AudioEvent>& audioEvent,
                                  bool highAudioChannelEventPlaying) {
    if (!audioEvent) {
        throw Engine::ArgumentError("PlayAudioEvent needs an event");
    }
    if (audioEvent->ChannelId != ChannelId) {
        SoundLog::Error(TAG, "PlayAudioEvent channel id mismatch");
        SoundLog::Error(TAG, "ChannelId = ", ChannelId);
        SoundLog::Error(TAG, "audioEvent ChannelId = ", audioEvent->ChannelId);
        return false;
    }
    if (!audioEvent->CanIPlayEvent()) {
        return false;
    }
    auto& sources = audioEvent->PlayingAudioSources;
    // A finished source still counts until it is collected. With a limit of 2 and two sources
    // listed, Stop refuses the play, while ReplaceFirst takes the oldest off the list and goes on.
    if (audioEvent->PlayCountLimit != 0 &&
        static_cast<std::int64_t>(sources.size()) >= static_cast<std::int64_t>(audioEvent->PlayCountLimit)) {
        SoundLog::Debug(TAG, "audioEvent play count exceed limit");
        if (audioEvent->PlayCountExaustedBehaviour == ZqFrame::PlayCountExaustedBehaviour::Stop) {
            SoundLog::Debug(TAG, "PlayAudioEvent stop play");
            return false;
        }
        SoundLog::Debug(TAG, "PlayAudioEvent replace first");
        PopAudioEventFirstAudioSource(*audioEvent);
    }

    const auto clip = audioEvent->SelectPlayClip();
    if (!clip) {
        return false;
    }
    SoundLog::Debug(TAG, "PlayAudioEvent select clip name = ", clip->Name());
    SoundLog::Debug(TAG, "PlayAudioEvent PackAudioSource");
    // Requested after the clip is chosen, so that a play without a clip takes nothing from the
    // pool. A source that was taken but not listed on the event would not be found by the late
    // pass and so not come back.
    const auto source = GetFreeAudioSource();
    if (!source) {
        return false;
    }
    const float volume = CalcEventVolume(audioEvent, highAudioChannelEventPlaying);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetSpatialBlend(audioEvent->PanLevel);
    source->SetLoop(audioEvent->IsLoop);
    source->SetPitch(audioEvent->Pitch);
    source->SetMinDistance(audioEvent->MinDistance);
    source->SetMaxDistance(audioEvent->MaxDistance);
    sources.emplace_back(source);

    SoundLog::Debug(TAG, "Play event");
    source->Play();
    // An event is tracked once, however many sources it plays. One that is tracked already keeps
    // its target, so a ramp under way treats its new source like the older ones.
    if (std::ranges::find(PlayingAudioEvents, audioEvent) == PlayingAudioEvents.end()) {
        SoundLog::Debug(TAG, "PlayAudioEvent insert audio event for tracking");
        // A ramp that runs now must aim this newcomer at the volume it started with, not at a stale target.
        audioEvent->TargetVolume = volume;
        PlayingAudioEvents.push_back(audioEvent);
    }
    return true;
}

// The limit counts tracked events, not sources: an event with three sources counts as one. At the
// limit a further play of an event that is already tracked is refused too.
Engine::Ref<Engine::AudioSource> AudioChannel::GetFreeAudioSource() {
    if (static_cast<std::int64_t>(PlayingAudioEvents.size()) >= MaxAudioSourceUsage) {
        SoundLog::Warning(TAG, "GetFreeAudioSource PlayingAudioEvents.Count >= MaxAudioSourceUsage ignore");
        return nullptr;
    }
    const Engine::Ref<AudioSourcePool> pool = AudioSourcePool::Instance;
    if (!pool) {
        SoundLog::Error(TAG, "GetFreeAudioSource there is no audio source pool");
        return nullptr;
    }
    return pool->RequestAudioSource(ChannelId);
}

// Gives both the starting volume and the ramp targets, so the two agree. An event at 0.8 on a
// channel at 0.5 plays at 0.4, and with a decrement factor of 0.5 it is ducked to 0.2.
float AudioChannel::CalcEventVolume(const Engine::Ref<AudioEvent>& audioEvent,
                                    bool highAudioChannelEventPlaying) const {
    if (!audioEvent) {
        throw Engine::ArgumentError("CalcEventVolume needs an event");
    }
    float volume = audioEvent->Volume * Volume;
    if (highAudioChannelEventPlaying) {
        volume *= VolumeDecrementPercentage;
    }
    return volume;
}

// Looping events are left alone, so their sources leave the list through replacement and not
// through this pass.
void AudioChannel::CollectFinishedSources(AudioEvent& audioEvent) {
    if (audioEvent.IsLoop) {
        return;
    }
    const Engine::Ref<AudioSourcePool> pool = AudioSourcePool::Instance;
    auto& sources = audioEvent.PlayingAudioSources;
    // Walking from the back keeps the indices still to be visited valid after an erase. An entry
    // whose source no longer exists is dropped without going to the pool.
    for (auto i = sources.size(); i-- > 0;) {
        const Engine::Ref<Engine::AudioSource> source = sources[i];
        if (source && source->IsPlaying()) {
            continue;
        }
        sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
        if (source && pool) {
            pool->ReclaimAudioSource(ChannelId, source);
        }
    }
}

// Finished sources are collected first, so that the fade goes to one that is still heard. The
// chosen source leaves the list at once, which makes room for the new play and keeps the ramps off
// it, but the pool gets it back only when the fade ends.
void AudioChannel::PopAudioEventFirstAudioSource(AudioEvent& audioEvent) {
    CollectFinishedSources(audioEvent);
    auto& sources = audioEvent.PlayingAudioSources;
    if (sources.empty()) {
        SoundLog::Error(TAG, "PopFirstAudioSource ignore audioEvent.TrackAudioSources.Count zero");
        return;
    }
    const Engine::Ref<Engine::AudioSource> oldest = sources.front();
    sources.erase(sources.begin());
    if (!oldest) {
        return;
    }
    // The callback runs after this call has returned, so it holds copies of the id and tag and
    // does not reach into the channel. Its weak hold on the source lets it skip one that is gone.
    const AudioChannelId id = ChannelId;
    const std::string tag = TAG;
    StartRoutine(FadeOut(oldest, 0,
                         FadeOutFinishCallback([id, tag, source = Engine::Weak<Engine::AudioSource>(oldest)] {
                             const Engine::Ref<AudioSourcePool> pool = AudioSourcePool::Instance;
                             if (pool && source) {
                                 pool->ReclaimAudioSource(id, source);
                             }
                             SoundLog::Debug(tag, "PopFirstAudioSource finished");
                         })));
}

// The arguments are taken by value because the routine outlives the call that starts it. Without a
// source at the start it ends and does not call back.
Engine::Steps AudioChannel::FadeOut(Engine::Ref<Engine::AudioSource> source, float v,
                                    FadeOutFinishCallback finishCallback) {
    if (!source) {
        co_return;
    }
    SoundLog::Debug(TAG, "FadeOut audio source clip name = ", ClipName(*source));
    // The first step comes before any wait. From 0.35 down to 0 the volumes are 0.25, 0.15 and
    // 0.05; another step would go below zero, so the loop ends and the exact value is set.
    while (source && source->Volume() > v && source->Volume() - VolumeStep > 0) {
        source->SetVolume(source->Volume() - VolumeStep);
        SoundLog::Debug(TAG, "Decreasing ", ClipName(*source), " volume volume = ", source->Volume());
        co_yield Engine::WaitSeconds(FallingInterval);
    }
    if (source) {
        source->SetVolume(v);
    }
    if (finishCallback) {
        finishCallback();
    }
}

// The last step may pass the goal until the wait after it is over: from 0.25 to 0.5 the volumes
// are 0.35, 0.45 and 0.55, then 0.5.
Engine::Steps AudioChannel::FadeIn(Engine::Ref<Engine::AudioSource> source, float v) {
    while (source && source->Volume() < v) {
        source->SetVolume(source->Volume() + VolumeStep);
        co_yield Engine::WaitSeconds(RisingInterval);
    }
    if (source) {
        source->SetVolume(v);
    }
}

// Has to run before a ramp starts, since the ramp reads the targets and does not work them out
// itself.
void AudioChannel::StartTargetVolumes(bool ducked) {
    for (const auto& audioEvent : PlayingAudioEvents) {
        audioEvent->TargetVolume = CalcEventVolume(audioEvent, ducked);
    }
}

void AudioChannel::DecrementVolumeWhenHighPriorityChannelPlaying() {
    SoundLog::Debug(TAG, "DecrementVolumeWhenHighPriorityChannelPlaying called");
    if (!IsThereAnyEventPlaying()) {
        SoundLog::Debug(TAG, "DecrementVolumeWhenHighPriorityChannelPlaying channel empty, ignore");
        return;
    }
    // Targets are already the ducked ones while this ramp runs, so a further play on a higher
    // channel needs no new start.
    if (BatchDecVolumeRoutine) {
        SoundLog::Debug(TAG,
                        "DecrementVolumeWhenHighPriorityChannelPlaying decreasing volume already running");
        return;
    }
    // Left running, the rising ramp would read the new, lower targets and end, but its handle
    // would make a later restore believe that a rise was still under way until then.
    if (BatchIncVolumeRoutine) {
        SoundLog::Debug(TAG,
                        "DecrementVolumeWhenHighPriorityChannelPlaying stop increasing volume operation");
        StopRoutine(BatchIncVolumeRoutine);
        BatchIncVolumeRoutine = nullptr;
    }
    StartTargetVolumes(true);
    BatchDecVolumeRoutine = StartRoutine(BatchVolumeOperationRoutine(false));
}

// Aims at the full volume without asking whether a higher channel plays; the caller has to settle
// that first.
void AudioChannel::RestoreDefaultVolume() {
    SoundLog::Debug(TAG, "RestoreDefaultVolume called");
    if (BatchIncVolumeRoutine) {
        SoundLog::Debug(TAG, "RestoreDefaultVolume increasing volume already running");
        return;
    }
    if (!IsThereAnyEventPlaying()) {
        SoundLog::Debug(TAG, "RestoreDefaultVolume channel empty, ignore");
        return;
    }
    if (BatchDecVolumeRoutine) {
        SoundLog::Debug(TAG, "RestoreDefaultVolume stop decreasing volume cortinue");
        StopRoutine(BatchDecVolumeRoutine);
        BatchDecVolumeRoutine = nullptr;
    }
    StartTargetVolumes(false);
    BatchIncVolumeRoutine = StartRoutine(BatchVolumeOperationRoutine(true));
}

Engine::Steps AudioChannel::BatchVolumeOperationRoutine(bool inc) {
    const float step = inc ? VolumeStep : -VolumeStep;
    const char* word = inc ? "Increasing " : "Decreasing ";
    for (;;) {
        SoundLog::Debug(TAG, "Assume batch volume operation success");
        bool complete = true;
        // No wait falls inside these loops, so the late pass cannot change the lists during a
        // round. Events added between rounds join the next one.
        for (const auto& audioEvent : PlayingAudioEvents) {
            for (const auto& weakSource : audioEvent->PlayingAudioSources) {
                const Engine::Ref<Engine::AudioSource> source = weakSource;
                if (!source) {
                    continue;
                }
                const float volume = source->Volume();
                // Down from 0.8 to a target of 0.35 the volumes are 0.7, 0.6, 0.5, 0.4 and 0.3.
                // The last step can pass the target by less than one step, and no exact value is
                // set afterwards.
                const bool moves =
                    inc ? volume < audioEvent->TargetVolume : volume > audioEvent->TargetVolume;
                if (!moves) {
                    continue;
                }
                source->SetVolume(volume + step);
                complete = false;
                SoundLog::Debug(TAG, word, ClipName(*source), " volume volume = ", source->Volume());
            }
        }
        // Waiting before the test means the routine cannot empty its handle before its first wait,
        // so the starter's assignment of the handle cannot overwrite that with a finished routine.
        co_yield Engine::WaitSeconds(inc ? RisingInterval : FallingInterval);
        if (complete) {
            SoundLog::Debug(TAG, "Batch volume operation success, break loop");
            (inc ? BatchIncVolumeRoutine : BatchDecVolumeRoutine) = nullptr;
            co_return;
        }
    }
}

// An empty channel returns at once, so the callback is raised by the pass that removes the last
// event and not again in each frame of silence.
void AudioChannel::LateTick() {
    if (PlayingAudioEvents.empty()) {
        return;
    }
    for (auto i = PlayingAudioEvents.size(); i-- > 0;) {
        const auto audioEvent = PlayingAudioEvents[i];
        CollectFinishedSources(*audioEvent);
        if (audioEvent->PlayingAudioSources.empty()) {
            PlayingAudioEvents.erase(PlayingAudioEvents.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Raised after the loop, when listeners already see the channel as having nothing playing.
    if (PlayingAudioEvents.empty()) {
        EmptyCallback(Engine::Ref<AudioChannel>(this));
    }
}

void AudioChannel::DumpPlayingEvent() const {
    if (PlayingAudioEvents.empty()) {
        SoundLog::Debug(TAG, "DumpPlayingEvent empty");
        return;
    }
    SoundLog::Debug(TAG, "DumpPlayingEvent : ");
    for (const auto& audioEvent : PlayingAudioEvents) {
        audioEvent->Dump();
    }
}

} // namespace ZqFrame
