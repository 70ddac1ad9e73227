/*
 * Keeps a stack of audio sources made in advance and lends them to the channels. A request pops a
 * source and a reclaim strips its clip and pushes it back, while a count per channel follows both.
 * A source on the stack is expected to have no clip.
 */
#include "media/audio_channels/audio_source_pool.h"

#include "media/sound_log/sound_log.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

namespace ZqFrame {

namespace {

std::string ClipName(const Engine::AudioSource& source) {
    return source.Clip() ? source.Clip()->Name() : std::string();
}

} // namespace

Engine::Weak<AudioSourcePool> AudioSourcePool::Instance;

void AudioSourcePool::OnCreate() {
    Instance = this;
    Init(MaxAudioSource);
}

void AudioSourcePool::Init(std::int32_t maxAudioSource) {
    // A negative number is taken as 0, which leaves the pool without sources.
    const auto count = static_cast<std::size_t>(std::max(maxAudioSource, 0));
    std::vector<Engine::Weak<Engine::AudioSource>> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto source = sceneObject().AddComponent<Engine::AudioSource>();
        source->SetPlayOnActivate(false);
        made.emplace_back(source);
    }
    AudioSourceStack.reserve(AudioSourceStack.size() + count);
    // Added in reverse because requests take from the back: sources made as A, B, C are stored as
    // C, B, A, and A goes out first.
    AudioSourceStack.insert(AudioSourceStack.end(), made.rbegin(), made.rend());
}

Engine::Ref<Engine::AudioSource> AudioSourcePool::RequestAudioSource(AudioChannelId id) {
    SoundLog::Debug(TAG, "RequestAudioSource called channel id = ", id);
    Engine::Ref<Engine::AudioSource> source;
    // Entries whose source no longer exists are thrown away on the way, so the stack may shrink by
    // more than one.
    while (!source && !AudioSourceStack.empty()) {
        source = AudioSourceStack.back();
        AudioSourceStack.pop_back();
    }
    if (!source) {
        SoundLog::Warning(TAG, "RequestAudioSource cannot find free audiosource");
        return nullptr;
    }
    if (source->Clip()) {
        SoundLog::Error(TAG, "AudioSource pop from pool is invalid");
        source->SetClip(nullptr);
    }
    SoundLog::Debug(TAG, "RequestAudioSource pool remaining = ", static_cast<int>(AudioSourceStack.size()));
    // Counted only once a source is certain, so a failed request leaves the usage as it was.
    addOrUpdate(AudioSourceUsage, id, 1);
    return source;
}

// Must be called once for each source handed out, with the id that requested it: the count goes
// down and the source is pushed without a look at whether it is on the stack already.
void AudioSourcePool::ReclaimAudioSource(AudioChannelId id, const Engine::Ref<Engine::AudioSource>& source) {
    if (!source) {
        return;
    }
    SoundLog::Debug(TAG, "ReclaimAudioSource called channel id = ", id, " Source = ", ClipName(*source));
    addOrUpdate(AudioSourceUsage, id, -1);
    if (source->IsPlaying()) {
        SoundLog::Debug(TAG, "ReclaimAudioSource playing audio source, clip name = ", ClipName(*source));
        source->Stop();
    }
    // Volume, pitch and the other settings stay on the source; the channel sets them anew at its
    // next play. Pushed last, it is also the next to be handed out.
    source->SetClip(nullptr);
    AudioSourceStack.emplace_back(source);
    SoundLog::Debug(TAG, "ReclaimAudioSource pool remaining = ", static_cast<int>(AudioSourceStack.size()));
}

void AudioSourcePool::DumpUsage() const {
    if (AudioSourceUsage.empty()) {
        SoundLog::Debug(TAG, "AudioSourcePool usage empty");
        return;
    }
    if (SoundLog::logLevel > LogLevel::Debug) {
        return;
    }
    std::string line = "AudioSourcePool usage: ";
    for (const auto& [channel, count] : AudioSourceUsage) {
        line += Engine::Format("{0} : {1}\t", channel, count);
    }
    SoundLog::Debug(TAG, line);
}

void AudioSourcePool::addOrUpdate(Engine::OrderedMap<AudioChannelId, std::int32_t>& map, AudioChannelId key,
                                  std::int32_t delta) {
    const auto found = map.find(key);
    if (found != map.end()) {
        found->second += delta;
    } else {
        map.try_emplace(key, delta);
    }
}

} // namespace ZqFrame
