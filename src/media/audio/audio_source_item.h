#pragma once

#include "assets/handles/loaded_asset.h"
#include "audio/audio_source.h"
#include "media/audio/zq_audio_play_manager_type.h"
#include "runtime/delegate.h"

#include <cstdint>
#include <vector>

namespace ZqFrame {

using AudioFinishCallback =
    Engine::Delegate<void(Engine::Ref<Engine::AudioSource>), struct AudioFinishCallbackTag>;

/// One sound of the sound player, on an audio source of its own.
class ZQ_CLASS AudioSourceItem final : public Engine::Object {
public:
    Engine::Weak<Engine::AudioSource> audioSource;
    ZqPlugins::ZqAudioPlayManagerType ZqAudioPlayManagerType = ZqPlugins::ZqAudioPlayManagerType::ONCE;
    std::uint32_t audioIdx = 0;
    /// The next per-frame pass removes it.
    bool isForceStop = false;
    /// "bundle|asset" when it plays by address.
    std::string soundFileName;
    bool isBackMusic = false;
    /// Background music: the clip being replaced.
    Engine::Ref<ZqFrame::LoadedAsset> lastAudioLoadedAsset;
    /// The clip asked for last.
    Engine::Ref<ZqFrame::LoadedAsset> audioLoadedAsset;
    AudioFinishCallback onPlayFinishCallback;
    /// Background music: retained handles that newer requests replaced. Each is released once, when the
    /// latest request's clip arrives.
    ZQ_NATIVE std::vector<Engine::Ref<ZqFrame::LoadedAsset>> replacedAssets;
};

} // namespace ZqFrame
