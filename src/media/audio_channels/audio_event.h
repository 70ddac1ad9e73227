#pragma once

#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "bundle/asset.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ZqFrame {

/// The channels of the sound system. A higher one has the higher priority; only the first three name a
/// channel.
enum class ZQ_ENUM AudioChannelId : std::int32_t {
    BackgroundChannel,
    UIChannel,
    BattleChannel,
    MaxChannelId
};

/// What a play does while its event already plays its most sources at once.
enum class ZQ_ENUM PlayCountExaustedBehaviour : std::int32_t {
    /// The new play is refused.
    Stop,
    /// The oldest source of the event fades out and the new one plays.
    ReplaceFirst,
};

/// A sound event: the clips to choose from, the channel they play on and how they play. The asset is shared,
/// so every play of it adds to the same list of playing sources.
class ZQ_CLASS AudioEvent : public Engine::DataAsset {
public:
    float MinDistance = 1;
    float MaxDistance = 500;
    /// From 0, heard as it is, to 1, heard in space.
    float PanLevel = 1;
    /// A random clip each play, or the clips in turn.
    bool RandomPlay = true;
    /// The chance, from 0 to 1, that a play is skipped.
    float VacancyRate = 0;
    /// Multiplied by the channel's volume.
    float Volume = 1;
    float Pitch = 1;
    /// Looping sources are never collected as finished.
    bool IsLoop = false;
    /// The most sources of this event at once; 0 is no limit.
    std::int32_t PlayCountLimit = 0;
    ZqFrame::PlayCountExaustedBehaviour PlayCountExaustedBehaviour =
        ZqFrame::PlayCountExaustedBehaviour::Stop;
    AudioChannelId ChannelId = AudioChannelId::BackgroundChannel;
    std::optional<std::vector<Engine::Ref<Engine::AudioClip>>> AudioClips;

    /// While it plays: its sources, oldest first, and what the current ramp of its channel aims at.
    ZQ_TRANSIENT std::vector<Engine::Weak<Engine::AudioSource>> PlayingAudioSources;
    ZQ_TRANSIENT float TargetVolume = 0;
    /// The cursor of the in-turn choice, kept between plays.
    ZQ_TRANSIENT std::int32_t NextPlayingClipIndex = 0;

    /// False when the vacancy rate skips this play; a rate of 0 draws no number.
    virtual bool CanIPlayEvent();
    /// None, with an error line, when there is no clip to choose from.
    virtual Engine::Ref<Engine::AudioClip> SelectPlayClip();

    /// Clears the run-time state. Runs when the asset has been loaded.
    void OnActivate();

    /// One debug line with the settings and the playing sources.
    void Dump() const;

    static constexpr std::string_view TAG = "AudioEvent";

    ZQ_NATIVE void OnFieldsLoaded() override { OnActivate(); }
};

} // namespace ZqFrame
