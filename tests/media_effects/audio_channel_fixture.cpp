/*
 * Builds the sound system that the channel tests play on, and the clips and events they feed it.
 * The constructor fills an inactive tree and switches it on last, so the components wake with
 * their settings in place.
 */
#include "media_effects/audio_channel_fixture.h"

#include "media/sound_log/sound_log.h"

#include <cmath>
#include <numbers>

namespace Testing {

using namespace Engine;
using namespace ZqFrame;

AudioChannelTest::AudioChannelTest() {
    root = New<SceneObject>("Sound");
    root->SetActive(false);
    const char* names[] = {"Background", "UI", "Battle"};
    for (int id = 0; id < 3; ++id) {
        const auto child = New<SceneObject>(names[id], root->transform());
        const auto channel = child->AddComponent<AudioChannel>();
        // The loop index serves as channel id, name index and array slot, so Channel(id) finds its
        // channel by a plain cast.
        channel->ChannelId = static_cast<AudioChannelId>(id);
        channel->VolumeDecrementPercentage = Ducked;
        channels[static_cast<std::size_t>(id)] = channel;
    }
    pool = root->AddComponent<AudioSourcePool>();
    pool->MaxAudioSource = Sources;
    manager = root->AddComponent<AudioManager>();
    manager->Mute = false;
    root->SetActive(true);
}

AudioChannelTest::~AudioChannelTest() {
    // The log level is static, so a level set by one test would otherwise carry over into the
    // next.
    SoundLog::logLevel = LogLevel::Error;
}

Ref<AudioClip> AudioChannelTest::Clip(std::string name, float seconds, float frequency) {
    constexpr int Rate = 44100;
    const auto length = static_cast<int>(seconds * Rate);
    auto clip = AudioClip::Create(std::move(name), length, 1, Rate);
    if (frequency > 0) {
        std::vector<float> samples(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / Rate));
        }
        clip->SetData(samples, 0);
    }
    return clip;
}

Ref<AudioEvent> AudioChannelTest::Event(AudioChannelId channel, float seconds, float frequency) {
    auto audioEvent = New<AudioEvent>();
    audioEvent->ChannelId = channel;
    audioEvent->PanLevel = 0;
    // The clip list is optional and has to exist before a clip is pushed.
    audioEvent->AudioClips.emplace();
    audioEvent->AudioClips->push_back(Clip(Value(channel).ToString(), seconds, frequency));
    return audioEvent;
}

float AudioChannelTest::VolumeOf(const AudioEvent& audioEvent) {
    // The event must have a playing source, as back() on an empty list is undefined.
    const Ref<AudioSource> source = audioEvent.PlayingAudioSources.back();
    return source->Volume();
}

} // namespace Testing
