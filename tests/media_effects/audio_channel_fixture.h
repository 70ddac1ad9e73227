#pragma once

#include "media/audio_channels/audio_manager.h"
#include "media/audio_channels/audio_source_pool.h"
#include "support/engine_test.h"

#include <array>

namespace Testing {

/// A sound system as a scene sets it up: a manager with the three channels below it and a pool of sources.
/// Every channel plays at volume 1 and ducks to `Ducked`.
class AudioChannelTest : public EngineTest {
protected:
    static constexpr float Ducked = 0.5f;
    static constexpr int Sources = 12;

    AudioChannelTest();
    ~AudioChannelTest() override;

    /// A clip of a sine tone, or silence at frequency 0.
    static Engine::Ref<Engine::AudioClip> Clip(std::string name, float seconds, float frequency = 0);
    static Engine::Ref<ZqFrame::AudioEvent> Event(ZqFrame::AudioChannelId channel, float seconds,
                                                  float frequency = 0);

    Engine::Ref<ZqFrame::AudioChannel> Channel(ZqFrame::AudioChannelId id) const {
        return channels[static_cast<std::size_t>(id)];
    }
    /// The volume of the event's newest source.
    static float VolumeOf(const ZqFrame::AudioEvent& audioEvent);

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<ZqFrame::AudioManager> manager;
    Engine::Ref<ZqFrame::AudioSourcePool> pool;
    std::array<Engine::Ref<ZqFrame::AudioChannel>, 3> channels;
};

} // namespace Testing
