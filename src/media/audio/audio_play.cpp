/*
 * Counts down a delay and then hands one sound to whichever hooks the game has installed.
 * `OnFirstFrame`, `ReplayAudio` and `PlayAudioClip` arm the countdown by clearing `Ended` and
 * setting `deltaTime`; `Tick` runs it down and calls `PlayNow`, which prefers a clip, then an
 * address, then a bank event. The click variant skips the countdown and knows no addresses. A hook
 * is tested before each call, so a sound whose hook is missing passes silently.
 */
#include "media/audio/audio_play.h"

#include "media/audio/zq_audio_play_manager.h"
#include "media/audio/zq_plugin_audio_play_delegate.h"
#include "runtime/errors.h"
#include "scene/time.h"

namespace ZqPlugins {
namespace {

using Hooks = ZqPluginAudioPlayDelegate;

bool IsAddress(const std::string& path) {
    std::string bundle;
    std::string asset;
    return ZqFrame::ZqAudioPlayManager::SplitPath(path, bundle, asset);
}

Engine::Ref<WwisePlayBankData> BankRequest(Engine::SceneObject& owner, const std::string& bank,
                                           const std::string& event, const std::string& stateGroup,
                                           const std::string& state, bool isBackGround) {
    const Engine::Ref<WwisePlayBankData> request = Engine::New<WwisePlayBankData>();
    request->gameObject = owner;
    request->wwise_bankName = bank;
    request->wwise_eventName = event;
    request->wwise_stateGroup = stateGroup;
    request->wwise_state = state;
    request->isBackGround = isBackGround;
    return request;
}

/// The hooks for clips belong to the game; what they throw stays with them.
template <class Call>
void Quietly(const Call& call) {
    // Only `Engine::Error` is swallowed; an exception of another type still reaches the caller.
    try {
        call();
    } catch (const Engine::Error&) {
    }
}

} // namespace

void AudioPlay::OnFirstFrame() {
    Ended = false;
    deltaTime = delayTime;
    // Asking for the clip now lets it load while the delay runs.
    if (!audioAssetBundlePath.empty() && IsAddress(audioAssetBundlePath) && Hooks::PreLoadAudioClipFunc) {
        Hooks::PreLoadAudioClipFunc(audioAssetBundlePath);
    }
}

void AudioPlay::OnDeactivate() {
    Ended = true;
    deltaTime = delayTime;
}

void AudioPlay::ReplayAudio() {
    Ended = false;
    deltaTime = delayTime;
}

// The clip stays in `audioClip`, so a later `ReplayAudio` plays it too, ahead of any address or
// bank event, but after `delayTime` instead of `delay`.
void AudioPlay::PlayAudioClip(const Engine::Ref<Engine::AudioClip>& clip, float delay) {
    if (!clip) {
        return;
    }
    audioClip = clip;
    Ended = false;
    deltaTime = delay;
}

void AudioPlay::Tick() {
    if (Ended) {
        return;
    }
    deltaTime -= Engine::Time::DeltaTime();
    // The test is strict: with a delay of 0.05 and frames of 0.02 the rest goes 0.03, 0.01, -0.01,
    // and the third tick plays. While `PlayNow` returns false, `Ended` stays false and the next
    // frame tries again, so a bank name filled in later is still picked up.
    if (deltaTime < 0 && PlayNow()) {
        Ended = true;
    }
}

// True means the attempt is over, even if no hook was there or a clip hook threw. False means that
// there is nothing complete to play: a malformed address, or no address and no full bank and event
// pair. A malformed address does not fall back on the bank event.
bool AudioPlay::PlayNow() {
    const ZqAudioPlayManagerType type = isLoop ? ZqAudioPlayManagerType::LOOP : ZqAudioPlayManagerType::ONCE;
    if (audioClip) {
        Quietly([&] {
            if (isBackMusic) {
                if (Hooks::PlayAudioClipBackMusicFunc) {
                    Hooks::PlayAudioClipBackMusicFunc(audioClip, type);
                }
                // Leaves only the lambda; `PlayNow` itself still returns true below.
                return;
            }
            // Stopping comes first, or the stop would be aimed at the sound just started.
            if (Hooks::StopAudioFuncByClip) {
                Hooks::StopAudioFuncByClip(audioClip);
            }
            if (Hooks::PlayAudioClipFunc) {
                Hooks::PlayAudioClipFunc(audioClip, type, false, {});
            }
        });
        return true;
    }
    if (audioAssetBundlePath.empty()) {
        if (bankName.empty() || str_wise_eventName.empty()) {
            return false;
        }
        if (Hooks::PlayWwiseBankFunc) {
            Hooks::PlayWwiseBankFunc(BankRequest(sceneObject(), bankName, str_wise_eventName,
                                                 str_wwise_stateGroup, str_wwise_state, isBackMusic));
        }
        return true;
    }
    if (!IsAddress(audioAssetBundlePath)) {
        return false;
    }
    if (isBackMusic) {
        if (Hooks::PlayAssetBackMusicFunc) {
            Hooks::PlayAssetBackMusicFunc(audioAssetBundlePath, type);
        }
        return true;
    }
    if (Hooks::StopAudioFuncByName) {
        Hooks::StopAudioFuncByName(audioAssetBundlePath);
    }
    if (Hooks::PlayAssetAudioFunc) {
        Hooks::PlayAssetAudioFunc(audioAssetBundlePath, type, false, {});
    }
    return true;
}

// Follows the same preference for the clip as `PlayNow`. `Ended` and `deltaTime` are not touched,
// so a countdown that is still running goes on.
void AudioPlay::StopAudioPlay() {
    if (audioClip) {
        if (Hooks::StopAudioFuncByClip) {
            Hooks::StopAudioFuncByClip(audioClip);
        }
    } else if (!audioAssetBundlePath.empty() && Hooks::StopAudioFuncByName) {
        Hooks::StopAudioFuncByName(audioAssetBundlePath);
    }
}

void ClickAudioPlay::ClickPlayAudioSource() {
    if (audioClip) {
        Quietly([&] {
            if (Hooks::PlayAudioClipFunc) {
                Hooks::PlayAudioClipFunc(audioClip, ZqAudioPlayManagerType::ONCE, false, {});
            }
        });
        return;
    }
    // Reached only without a clip, so a clip hides the bank event even when its own hook is
    // missing.
    if (!bankName.empty() && !str_wise_eventName.empty() && Hooks::PlayWwiseBankFunc) {
        Hooks::PlayWwiseBankFunc(BankRequest(sceneObject(), bankName, str_wise_eventName,
                                             str_wwise_stateGroup, str_wwise_state, false));
    }
}

} // namespace ZqPlugins
