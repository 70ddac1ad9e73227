#pragma once

#include "media/audio_channels/audio_channel.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// The entry of the prioritised sound system, on the root of its objects. While a channel plays, every lower
/// channel is ducked; when it falls silent, the highest lower channel that still plays comes back up.
class ZQ_CLASS AudioManager : public Engine::Behaviour {
public:
    static constexpr std::string_view TAG = "AudioManager";

    /// The manager made last.
    static Engine::Weak<AudioManager> Instance;

    /// By ascending id once set up.
    ZQ_TRANSIENT std::vector<Engine::Weak<AudioChannel>> AudioChannels;
    /// Nothing plays while it is set.
    bool Mute = true;

    /// Plays the event on its channel and ducks the channels below it.
    void PlayAudioEvent(const Engine::Ref<AudioEvent>& evt);
    Engine::Ref<AudioChannel> GetAudioChannelById(AudioChannelId id) const;
    bool IsThereAnyHighPriorityChannelPlaying(const Engine::Ref<AudioChannel>& channel) const;
    /// Every channel's listener for its falling silent.
    void ChannelEmptyCallback(Engine::Ref<AudioChannel> channel);
    void RestoreAllChannelVolume(const Engine::Ref<AudioChannel>& emptyChannel);

protected:
    void OnCreate() override;
};

} // namespace ZqFrame
