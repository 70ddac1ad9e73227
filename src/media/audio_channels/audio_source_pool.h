#pragma once

#include "audio/audio_source.h"
#include "media/audio_channels/audio_event.h"
#include "runtime/containers.h"
#include "scene/behaviour.h"

#include <cstdint>
#include <vector>

namespace ZqFrame {

/// The fixed set of audio sources that the channels play on. They are made once, at creation, on the pool's
/// own object, and handed out first made first; a play never makes a source.
class ZQ_CLASS AudioSourcePool : public Engine::Behaviour {
public:
    static constexpr std::string_view TAG = "AudioSourcePool";

    /// The pool made last.
    static Engine::Weak<AudioSourcePool> Instance;

    /// The number of sources, set in the scene.
    std::int32_t MaxAudioSource = 0;
    /// The free sources; the top is the back.
    ZQ_TRANSIENT std::vector<Engine::Weak<Engine::AudioSource>> AudioSourceStack;
    /// How many sources each channel holds now, by its first request.
    ZQ_TRANSIENT Engine::OrderedMap<AudioChannelId, std::int32_t> AudioSourceUsage;

    /// Adds that many stopped sources that do not play by themselves.
    void Init(std::int32_t maxAudioSource);
    /// None, with a warning, when every source is taken.
    Engine::Ref<Engine::AudioSource> RequestAudioSource(AudioChannelId id);
    /// Stops the source, takes its clip and puts it back.
    void ReclaimAudioSource(AudioChannelId id, const Engine::Ref<Engine::AudioSource>& source);

    void DumpUsage() const;

    static void addOrUpdate(Engine::OrderedMap<AudioChannelId, std::int32_t>& map, AudioChannelId key,
                            std::int32_t delta);

protected:
    void OnCreate() override;
};

} // namespace ZqFrame
