#pragma once

#include "audio/audio_clip.h"
#include "input/event_handlers.h"
#include "scene/behaviour.h"

namespace ZqPlugins {

/// Plays a clip, an address or a bank event once after a delay, through the installed sound hooks.
class ZQ_CLASS AudioPlay : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::AudioClip> audioClip;
    std::string bankName;
    std::string str_wise_eventName;
    std::string str_wwise_stateGroup;
    std::string str_wwise_state;
    std::string audioAssetBundlePath;
    bool isBackMusic = false;
    bool isLoop = false;
    float delayTime = 0;
    /// Seconds left before it plays.
    ZQ_TRANSIENT float deltaTime = 0;
    ZQ_TRANSIENT bool Ended = false;

    /// Arms it again with the whole delay.
    void ReplayAudio();
    /// Nothing for a missing clip.
    void PlayAudioClip(const Engine::Ref<Engine::AudioClip>& clip, float delay);
    void StopAudioPlay();

protected:
    void OnCreate() override { deltaTime = delayTime; }
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void Tick() override;

private:
    /// False when it must wait on without playing.
    bool PlayNow();
};

/// Plays a clip or a bank event through the installed sound hooks when its object is clicked.
class ZQ_CLASS ClickAudioPlay : public Engine::ScriptBehaviour, public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::AudioClip> audioClip;
    std::string bankName;
    std::string str_wise_eventName;
    std::string str_wwise_stateGroup;
    std::string str_wwise_state;
    /// Not played by a click.
    std::string audioAssetBundlePath;

    void ClickPlayAudioSource();
    void OnPointerClick(Engine::PointerEventData&) override { ClickPlayAudioSource(); }
};

} // namespace ZqPlugins
