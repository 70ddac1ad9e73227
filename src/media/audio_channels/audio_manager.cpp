/*
 * Routes each sound event to the channel it names and balances the volumes between channels. A
 * play that succeeds ducks the channels below, and a channel that empties reports back so that a
 * lower one can rise again. Both directions rely on the channel list and the listeners set up at
 * creation.
 */
#include "media/audio_channels/audio_manager.h"

#include "media/sound_log/sound_log.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame {

namespace {

// The last id that names a channel, 2; MaxChannelId, 3, is refused as out of range.
constexpr auto LastChannelId = static_cast<int>(AudioChannelId::BattleChannel);

int IdOf(const AudioChannel& channel) {
    return static_cast<int>(channel.ChannelId);
}

} // namespace

Engine::Weak<AudioManager> AudioManager::Instance;

void AudioManager::OnCreate() {
    Instance = this;
    AudioChannels.clear();
    for (const auto& channel : sceneObject().GetComponentsInChildren<AudioChannel>(true)) {
        AudioChannels.emplace_back(channel);
    }
    // An id above the range ends the set-up here, before the sort and before any listener is
    // registered.
    for (const auto& channel : AudioChannels) {
        if (IdOf(*channel.Lock()) > LastChannelId) {
            SoundLog::Error(TAG, "AudioChannelId Configure invalid id = ", IdOf(*channel.Lock()));
            return;
        }
    }
    // The restore walks this list from the back and takes its first match as the highest channel,
    // so it depends on this order.
    std::ranges::stable_sort(AudioChannels, {},
                             [](const Engine::Weak<AudioChannel>& channel) { return IdOf(*channel.Lock()); });
    for (const auto& channel : AudioChannels) {
        channel.Lock()->RegisterChannelEmptyCallback(
            ZqFrame::ChannelEmptyCallback(this, &AudioManager::ChannelEmptyCallback));
    }
}

void AudioManager::PlayAudioEvent(const Engine::Ref<AudioEvent>& evt) {
    if (!evt) {
        throw Engine::ArgumentError("PlayAudioEvent needs an event");
    }
    // Set by default, so plays are dropped without a log line until it is cleared.
    if (Mute) {
        return;
    }
    if (static_cast<int>(evt->ChannelId) > LastChannelId || static_cast<int>(evt->ChannelId) < 0) {
        SoundLog::Error(TAG, "PlayEvent invalid channel id");
        evt->Dump();
        return;
    }
    const auto channel = GetAudioChannelById(evt->ChannelId);
    if (!channel) {
        SoundLog::Error(TAG, "Cannot get channel id");
        evt->Dump();
        return;
    }
    // Looks only at the channels above: a UI event starts ducked while the battle channel plays.
    const bool high = IsThereAnyHighPriorityChannelPlaying(channel);
    if (!channel->PlayAudioEvent(evt, high)) {
        SoundLog::Warning(TAG, "PlayEvent failed");
        return;
    }
    // Comes after a play that worked, because ducking is undone when the playing channel empties;
    // a refused play on a silent channel would lead to no such moment.
    for (const auto& weakLower : AudioChannels) {
        const Engine::Ref<AudioChannel> lower = weakLower;
        if (lower && IdOf(*lower) < IdOf(*channel)) {
            lower->DecrementVolumeWhenHighPriorityChannelPlaying();
        }
    }
}

Engine::Ref<AudioChannel> AudioManager::GetAudioChannelById(AudioChannelId id) const {
    for (const auto& channel : AudioChannels) {
        if (channel && channel.Lock()->ChannelId == id) {
            return channel;
        }
    }
    return nullptr;
}

bool AudioManager::IsThereAnyHighPriorityChannelPlaying(const Engine::Ref<AudioChannel>& channel) const {
    if (!channel) {
        throw Engine::ArgumentError("IsThereAnyHighPriorityChannelPlaying needs a channel");
    }
    for (const auto& weakHigher : AudioChannels) {
        const Engine::Ref<AudioChannel> higher = weakHigher;
        if (higher && IdOf(*higher) > IdOf(*channel) && higher->IsThereAnyEventPlaying()) {
            SoundLog::Debug(TAG, "Find high priority channel, id = ", higher->ChannelId);
            return true;
        }
    }
    return false;
}

void AudioManager::ChannelEmptyCallback(Engine::Ref<AudioChannel> channel) {
    RestoreAllChannelVolume(channel);
}

// If the battle channel empties while the UI and background channels play, the UI channel rises
// and the background stays ducked until the UI channel empties in turn. If the UI channel empties
// first, the battle channel still plays and nothing rises.
void AudioManager::RestoreAllChannelVolume(const Engine::Ref<AudioChannel>& emptyChannel) {
    if (!emptyChannel) {
        throw Engine::ArgumentError("RestoreAllChannelVolume needs a channel");
    }
    SoundLog::Debug(TAG, "ChannelEmptyCallback called channelId = ", emptyChannel->ChannelId);
    for (const auto& weakHigher : AudioChannels) {
        const Engine::Ref<AudioChannel> higher = weakHigher;
        if (higher && IdOf(*higher) > IdOf(*emptyChannel) && higher->IsThereAnyEventPlaying()) {
            SoundLog::Debug(TAG, "Find high priority channel, id = ", higher->ChannelId, " ignore restore");
            return;
        }
    }
    // One channel is raised at most: those below it must stay ducked because it is itself playing.
    for (auto i = AudioChannels.size(); i-- > 0;) {
        const Engine::Ref<AudioChannel> lower = AudioChannels[i];
        if (lower && IdOf(*lower) < IdOf(*emptyChannel) && lower->IsThereAnyEventPlaying()) {
            SoundLog::Debug(TAG, "Find first non-emtpy low priority channel, id = ", lower->ChannelId);
            lower->RestoreDefaultVolume();
            return;
        }
    }
}

} // namespace ZqFrame
