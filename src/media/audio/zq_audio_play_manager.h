#pragma once

#include "audio/audio_clip.h"
#include "media/audio/audio_source_item.h"
#include "runtime/steps.h"
#include "scene/behaviour.h"

#include <map>

namespace ZqFrame {

/// Plays sound effects and one background-music track on audio sources of its own object, by clip or by
/// asset address ("bundle|asset"), under ids that start at 1 and are never reused. One-shot sounds report
/// their end; replaced music fades out. Nothing plays until the scripts allow effects, and music stays
/// silent until they allow music.
class ZQ_CLASS ZqAudioPlayManager : public Engine::ScriptBehaviour {
public:
    static constexpr float MusicFadeSeconds = 2;
    static constexpr float RemovalDelay = 1;

    /// Pitch of every sound that `Play` starts.
    static inline float pitch = 1;

    bool canPlayBackMusic = false;
    bool canPlayEffectMusic = false;
    /// The clip of the current background music.
    Engine::Ref<Engine::AudioClip> backMusic;

    /// The first manager made.
    ZQ_PROPERTY static Engine::Ref<ZqAudioPlayManager> instance() { return Instance().Lock(); }
    ZQ_NATIVE const std::map<std::uint32_t, Engine::Ref<AudioSourceItem>>& Items() const {
        return m_audioSourceItems;
    }

    /// 0 while effects are not allowed.
    std::uint32_t Play(const Engine::Ref<Engine::AudioClip>& clip, ZqPlugins::ZqAudioPlayManagerType type,
                       bool isBackMusic, const AudioFinishCallback& onPlayFinishCallback);
    /// The id comes at once; the sound starts when its clip has loaded.
    std::uint32_t Play(const std::string& soundFileName, ZqPlugins::ZqAudioPlayManagerType type,
                       bool isBackMusic, const AudioFinishCallback& onPlayFinishCallback);
    /// Music that is already playing plays on.
    void PlayBackMusic(const Engine::Ref<Engine::AudioClip>& clip, ZqPlugins::ZqAudioPlayManagerType type);
    void PlayBackMusic(const std::string& soundFileName, ZqPlugins::ZqAudioPlayManagerType type);
    void PreLoadAudioClip(const std::string& soundFileName);
    /// The first sound of the clip.
    void Stop(const Engine::Ref<Engine::AudioClip>& clip);
    /// Every sound of the address.
    void Stop(const std::string& soundFileName);
    /// The music item stays for the next `PlayBackMusic`.
    void StopBackMusic();

    /// Lowers the volume until the source's clip changes, then gives the new clip the old volume.
    static Engine::Steps FadeOut(Engine::Ref<Engine::AudioSource> source, float fadeTime);
    /// Exactly one "|" splits an address into its bundle path and asset name.
    static bool SplitPath(const std::string& path, std::string& bundlePath, std::string& assetName);

protected:
    void OnCreate() override;
    void OnTeardown() override;
    void Tick() override;

private:
    static Engine::Weak<ZqAudioPlayManager>& Instance();

    Engine::Ref<AudioSourceItem> MakeItem(ZqPlugins::ZqAudioPlayManagerType type, bool isBackMusic);
    std::uint32_t Register(const Engine::Ref<AudioSourceItem>& item);
    Engine::Ref<AudioSourceItem> BackMusicItem();
    void StartLoadAudioClip(const Engine::Ref<AudioSourceItem>& item, bool isBackMusic);
    void OnAudioClipLoadCB(const Engine::Ref<AudioSourceItem>& item, const Engine::Ref<LoadedAsset>& handle,
                           const Engine::Ref<Engine::AudioClip>& clip);
    void OnBgAudioClipLoadCB(const Engine::Ref<AudioSourceItem>& item, const Engine::Ref<LoadedAsset>& handle,
                             const Engine::Ref<Engine::AudioClip>& clip);
    static void MarkStopped(AudioSourceItem& item);

    std::uint32_t m_audioIdx = 0;
    std::map<std::uint32_t, Engine::Ref<AudioSourceItem>> m_audioSourceItems;
    std::vector<std::uint32_t> toRemove;
};

} // namespace ZqFrame
