/*
 * Decides whether a sound event plays this time and which of its clips is used. The channel asks
 * for the vacancy draw first and for the clip later, so a skipped play does not move the in-turn
 * cursor. The list of playing sources and the target volume are filled in by the channel, not
 * here.
 */
#include "media/audio_channels/audio_event.h"

#include "math/random.h"
#include "media/sound_log/sound_log.h"
#include "runtime/format.h"

namespace ZqFrame {

bool AudioEvent::CanIPlayEvent() {
    // At a rate of 0.25 a draw of 0.1 skips the play and one of 0.6 lets it through.
    if (VacancyRate > 0 && Engine::Random::Range(0.0f, 1.0f) < VacancyRate) {
        SoundLog::Debug(TAG, "CanIPlayEvent VacancyRate bypass");
        return false;
    }
    return true;
}

Engine::Ref<Engine::AudioClip> AudioEvent::SelectPlayClip() {
    if (!AudioClips) {
        SoundLog::Error(TAG, "SelectPlayClip AudioClips null");
        return nullptr;
    }
    const auto count = static_cast<std::int32_t>(AudioClips->size());
    if (count == 0) {
        SoundLog::Error(TAG, "SelectPlayClip AudioClips Count zero");
        return nullptr;
    }
    if (RandomPlay) {
        return (*AudioClips)[static_cast<std::size_t>(Engine::Random::RangeInt(0, count))];
    }
    // Wraps the cursor: with three clips it goes 0, 1, 2 and, on reaching 3, back to 0. The test
    // also covers a list that has become shorter since the last play.
    if (NextPlayingClipIndex >= count || NextPlayingClipIndex < 0) {
        NextPlayingClipIndex = 0;
    }
    return (*AudioClips)[static_cast<std::size_t>(NextPlayingClipIndex++)];
}

void AudioEvent::OnActivate() {
    TargetVolume = 0;
    NextPlayingClipIndex = 0;
    PlayingAudioSources.clear();
}

void AudioEvent::Dump() const {
    // Leaves before the line is built, which would be wasted work with debug lines off.
    if (SoundLog::logLevel > LogLevel::Debug) {
        return;
    }
    std::string line = " clip : ";
    if (AudioClips) {
        for (const auto& clip : *AudioClips) {
            line += Engine::Format("{0} ", clip ? clip->Name() : std::string());
        }
    } else {
        line += "no clip specified";
    }
    line += Engine::Format("ChannelId = {0}, Volume = {1}, Pitch = {2}, IsLoop = {3}, RandomPlay = {4}, "
                           "VacancyRate = {5}, PlayCountLimit = {6} PlayCountExaustedBehaviour = {7} ",
                           ChannelId, Volume, Pitch, IsLoop, RandomPlay, VacancyRate, PlayCountLimit,
                           PlayCountExaustedBehaviour);
    for (const auto& source : PlayingAudioSources) {
        if (source) {
            const auto& clip = source->Clip();
            line += Engine::Format("PlayingAudioSources: {0} volume({1})",
                                   clip ? clip->Name() : std::string(), source->Volume());
        }
    }
    SoundLog::Debug(TAG, line);
}

} // namespace ZqFrame
