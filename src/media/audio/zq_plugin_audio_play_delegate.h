#pragma once

#include "audio/audio_clip.h"
#include "media/audio/audio_source_item.h"
#include "media/audio/wwise_play_bank_data.h"

namespace ZqPlugins {

/// The replaceable entries through which small components ask the sound player that the game installed to
/// preload, play and stop sounds. Each is empty until the game sets it, and an empty one is skipped.
class ZQ_CLASS ZqPluginAudioPlayDelegate {
public:
    using ClipType = Engine::Ref<Engine::AudioClip>;

    static inline Engine::Delegate<void(std::string), struct PreLoadAudioClipTag> PreLoadAudioClipFunc;
    static inline Engine::Delegate<void(ClipType), struct StopAudioByClipTag> StopAudioFuncByClip;
    static inline Engine::Delegate<void(std::string), struct StopAudioByNameTag> StopAudioFuncByName;
    static inline Engine::Delegate<void(ClipType, ZqAudioPlayManagerType), struct PlayClipBackMusicTag>
        PlayAudioClipBackMusicFunc;
    static inline Engine::Delegate<std::uint32_t(ClipType, ZqAudioPlayManagerType, bool,
                                                 ZqFrame::AudioFinishCallback),
                                   struct PlayAudioClipTag>
        PlayAudioClipFunc;
    static inline Engine::Delegate<void(std::string, ZqAudioPlayManagerType), struct PlayAssetBackMusicTag>
        PlayAssetBackMusicFunc;
    static inline Engine::Delegate<std::uint32_t(std::string, ZqAudioPlayManagerType, bool,
                                                 ZqFrame::AudioFinishCallback),
                                   struct PlayAssetAudioTag>
        PlayAssetAudioFunc;
    static inline Engine::Delegate<void(Engine::Ref<WwisePlayBankData>), struct PlayWwiseBankTag>
        PlayWwiseBankFunc;
    static inline Engine::Delegate<void(std::uint32_t), struct StopPlayWwiseBankTag> StopPlayWwiseBankFunc;
};

} // namespace ZqPlugins
