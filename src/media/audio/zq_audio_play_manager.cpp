/*
 * Keeps a table of sounds by id, each with an audio source added to the manager's own object.
 * Effects enter through `Play`, and music through `PlayBackMusic`, which reuses one item. Sounds
 * given by address pass through `StartLoadAudioClip`, whose completion sets the clip later.
 * Stopping an effect only marks its item: `Tick` is the one place that takes items out of the
 * table, reports their end and destroys their sources. For music, handles are retained and
 * released by hand, so that a replaced clip stays held until its successor arrives.
 */
#include "media/audio/zq_audio_play_manager.h"

#include "assets/service/i_asset_service.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "lua/lua_exception.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>
#include <memory>

namespace ZqFrame {
namespace {

using ZqPlugins::ZqAudioPlayManagerType;

// Clips are compared by name, so another clip object with the same name counts as the same music
// and does not restart it.
bool IsPlayingClipNamed(const Engine::AudioSource& source, const Engine::Ref<Engine::AudioClip>& clip) {
    return clip && source.IsPlaying() && source.Clip() && source.Clip()->Name() == clip->Name();
}

} // namespace

Engine::Weak<ZqAudioPlayManager>& ZqAudioPlayManager::Instance() {
    static Engine::Weak<ZqAudioPlayManager> instance;
    return instance;
}

void ZqAudioPlayManager::OnCreate() {
    // A second manager leaves the first in place. The reference is weak, so once the first is
    // gone, the next one created can take over.
    if (!Instance()) {
        Instance() = this;
    }
}

void ZqAudioPlayManager::OnTeardown() {
    StopAllRoutines();
}

// "ui/sounds|click" gives "ui/sounds" and "click". A path with no bar or with two is refused, and
// both outputs are then empty because they are cleared first. Either part may itself be empty:
// "|click" is accepted.
bool ZqAudioPlayManager::SplitPath(const std::string& path, std::string& bundlePath, std::string& assetName) {
    bundlePath.clear();
    assetName.clear();
    const std::size_t bar = path.find('|');
    if (path.empty() || bar == std::string::npos || path.find('|', bar + 1) != std::string::npos) {
        return false;
    }
    bundlePath = path.substr(0, bar);
    assetName = path.substr(bar + 1);
    return true;
}

// The item is not in the table yet; `Tick` and the stop methods see it only after `Register`.
Engine::Ref<AudioSourceItem> ZqAudioPlayManager::MakeItem(ZqAudioPlayManagerType type, bool isBackMusic) {
    const Engine::Ref<AudioSourceItem> item = Engine::New<AudioSourceItem>();
    item->audioSource = sceneObject().AddComponent<Engine::AudioSource>();
    item->ZqAudioPlayManagerType = type;
    item->isBackMusic = isBackMusic;
    return item;
}

std::uint32_t ZqAudioPlayManager::Register(const Engine::Ref<AudioSourceItem>& item) {
    // Incrementing before use makes the first id 1, which leaves 0 free to mean that `Play`
    // started nothing.
    item->audioIdx = ++m_audioIdx;
    m_audioSourceItems[item->audioIdx] = item;
    return item->audioIdx;
}

std::uint32_t ZqAudioPlayManager::Play(const Engine::Ref<Engine::AudioClip>& clip,
                                       ZqAudioPlayManagerType type, bool isBackMusic,
                                       const AudioFinishCallback& onPlayFinishCallback) {
    if (!canPlayEffectMusic) {
        return 0;
    }
    const Engine::Ref<AudioSourceItem> item = MakeItem(type, isBackMusic);
    item->onPlayFinishCallback = onPlayFinishCallback;
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    source->SetClip(clip);
    source->SetPitch(pitch);
    if (type == ZqAudioPlayManagerType::LOOP) {
        source->SetLoop(true);
    }
    source->Play();
    return Register(item);
}

std::uint32_t ZqAudioPlayManager::Play(const std::string& soundFileName, ZqAudioPlayManagerType type,
                                       bool isBackMusic, const AudioFinishCallback& onPlayFinishCallback) {
    if (!canPlayEffectMusic) {
        return 0;
    }
    const Engine::Ref<AudioSourceItem> item = MakeItem(type, isBackMusic);
    item->onPlayFinishCallback = onPlayFinishCallback;
    item->soundFileName = soundFileName;
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    source->SetPitch(pitch);
    if (type == ZqAudioPlayManagerType::LOOP) {
        source->SetLoop(true);
    }
    StartLoadAudioClip(item, isBackMusic);
    return Register(item);
}

// Starts loading the item's address and makes the new handle the item's current one. For music it
// also keeps the reference counts and fades out what is playing; effects return before that part.
void ZqAudioPlayManager::StartLoadAudioClip(const Engine::Ref<AudioSourceItem>& item, bool isBackMusic) {
    std::string bundlePath;
    std::string assetName;
    if (!SplitPath(item->soundFileName, bundlePath, assetName)) {
        Log::Warning("audio path is not valid!{0}", {Engine::Value(item->soundFileName)});
        return;
    }
    const Engine::Ref<IAssetService> assets = Services::GetAssetService();
    if (!assets) {
        return;
    }
    // The completion learns its own handle, so that only the latest request of an item takes effect.
    const auto requested = std::make_shared<Engine::Ref<LoadedAsset>>();
    // The manager is held weakly and the item strongly: a load that ends after the manager has
    // gone does nothing, while an item already taken out of the table is still valid to look at.
    const Engine::Weak<ZqAudioPlayManager> self(this);
    const auto complete = [self, item, requested, isBackMusic](Engine::Ref<Engine::EngineObject> asset,
                                                               std::string) {
        const Engine::Ref<ZqAudioPlayManager> manager = self.Lock();
        if (!manager) {
            return;
        }
        // `requested` is filled only once `LoadAsset` has returned; a completion that runs before
        // that falls back on the item's current handle.
        const Engine::Ref<LoadedAsset> handle = *requested ? *requested : item->audioLoadedAsset;
        const Engine::Ref<Engine::AudioClip> clip = asset.As<Engine::AudioClip>();
        if (isBackMusic) {
            manager->OnBgAudioClipLoadCB(item, handle, clip);
        } else {
            manager->OnAudioClipLoadCB(item, handle, clip);
        }
    };
    // Must be read before `audioLoadedAsset` is overwritten below, or the replaced handle would be
    // lost.
    const Engine::Ref<LoadedAsset> previous = item->audioLoadedAsset;
    const Engine::Ref<LoadedAsset> handle = assets->LoadAsset(
        bundlePath, assetName, Engine::TypeOf<Engine::AudioClip>(), AssetLoadCallback(complete), false);
    *requested = handle;
    item->audioLoadedAsset = handle;
    if (!isBackMusic) {
        return;
    }
    item->lastAudioLoadedAsset = previous;
    // When the same handle comes back, nothing has been replaced, so there is no second `Retain`
    // to balance and no fade.
    if (!handle || handle == previous) {
        return;
    }
    ExtendRefCount::Retain(*handle);
    if (previous) {
        item->replacedAssets.push_back(previous);
        if (const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock()) {
            // The fade starts with the request, not with the arrival of the clip, so the old music
            // sinks while the new one loads.
            StartRoutine(FadeOut(source, MusicFadeSeconds));
        }
    }
}

void ZqAudioPlayManager::OnAudioClipLoadCB(const Engine::Ref<AudioSourceItem>& item,
                                           const Engine::Ref<LoadedAsset>&,
                                           const Engine::Ref<Engine::AudioClip>& clip) {
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    // A sound stopped while its clip was loading must not start now.
    if (!source || item->isForceStop || !item->audioLoadedAsset) {
        return;
    }
    if (!clip) {
        // A sound that can never play gives its source back and counts as ended.
        item->isForceStop = true;
        return;
    }
    source->SetClip(clip);
    source->Play();
}

void ZqAudioPlayManager::OnBgAudioClipLoadCB(const Engine::Ref<AudioSourceItem>& item,
                                             const Engine::Ref<LoadedAsset>& handle,
                                             const Engine::Ref<Engine::AudioClip>& clip) {
    // An older request that arrives after a newer one is passed over: the latest wins.
    if (handle != item->audioLoadedAsset) {
        return;
    }
    const Engine::Ref<ZqAudioPlayManager> manager = instance();
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    if (source && clip && manager && !item->isForceStop && item->audioLoadedAsset) {
        // Recorded even while music is not allowed, so `PlayBackMusic` can still compare a new
        // address with it.
        manager->backMusic = clip;
        if (manager->canPlayBackMusic && !IsPlayingClipNamed(*source, clip)) {
            source->SetClip(clip);
            // `FadeOut` may have brought the source down to 0 and finished, in which case nothing
            // else would raise the volume again.
            source->SetVolume(1);
            source->Play();
        }
    }
    // Each replaced handle is released once, however many requests were in flight.
    const std::vector<Engine::Ref<LoadedAsset>> replaced = std::exchange(item->replacedAssets, {});
    for (const Engine::Ref<LoadedAsset>& old : replaced) {
        ExtendRefCount::Release(*old);
    }
}

// Finds the music item by its flag, which also matches an item that `Play` made with `isBackMusic`
// set. If there is none, it registers a new looping one, whose type the callers then overwrite.
Engine::Ref<AudioSourceItem> ZqAudioPlayManager::BackMusicItem() {
    for (const auto& [id, item] : m_audioSourceItems) {
        if (item->isBackMusic) {
            return item;
        }
    }
    const Engine::Ref<AudioSourceItem> item = MakeItem(ZqAudioPlayManagerType::LOOP, true);
    Register(item);
    return item;
}

void ZqAudioPlayManager::PlayBackMusic(const Engine::Ref<Engine::AudioClip>& clip,
                                       ZqAudioPlayManagerType type) {
    backMusic = clip;
    const Engine::Ref<AudioSourceItem> item = BackMusicItem();
    item->ZqAudioPlayManagerType = type;
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    if (!source) {
        return;
    }
    // Set before the early return, so music that plays on still takes the new loop setting.
    source->SetLoop(type == ZqAudioPlayManagerType::LOOP);
    if (!canPlayBackMusic || IsPlayingClipNamed(*source, backMusic)) {
        return;
    }
    source->SetClip(backMusic);
    source->SetTime(0);
    source->SetVolume(1);
    source->Play();
}

void ZqAudioPlayManager::PlayBackMusic(const std::string& soundFileName, ZqAudioPlayManagerType type) {
    const Engine::Ref<AudioSourceItem> item = BackMusicItem();
    item->soundFileName = soundFileName;
    item->ZqAudioPlayManagerType = type;
    const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
    if (!source) {
        return;
    }
    source->SetLoop(type == ZqAudioPlayManagerType::LOOP);
    const Engine::Ref<ZqAudioPlayManager> manager = instance();
    const Engine::Ref<Engine::AudioClip> current = manager ? manager->backMusic : nullptr;
    // The address is searched for the current clip's name: with "town" playing, "music/bgm|town"
    // is the same music and is not loaded again. A source that is not playing loads in either
    // case.
    const bool otherMusic = current && soundFileName.find(current->Name()) == std::string::npos;
    if (!source->IsPlaying() || otherMusic) {
        StartLoadAudioClip(item, true);
    }
}

void ZqAudioPlayManager::PreLoadAudioClip(const std::string& soundFileName) {
    std::string bundlePath;
    std::string assetName;
    if (!SplitPath(soundFileName, bundlePath, assetName)) {
        Log::Warning("PreLoadAudioClip path is not valid!{0}", {Engine::Value(soundFileName)});
        return;
    }
    if (const Engine::Ref<IAssetService> assets = Services::GetAssetService()) {
        assets->LoadAsset(bundlePath, assetName, Engine::TypeOf<Engine::AudioClip>(), {}, false);
    }
}

// Clearing the callback means that a sound stopped on request does not report an end. A failed
// load sets only the flag, so its callback still runs.
void ZqAudioPlayManager::MarkStopped(AudioSourceItem& item) {
    item.isForceStop = true;
    item.onPlayFinishCallback = nullptr;
}

void ZqAudioPlayManager::Stop(const Engine::Ref<Engine::AudioClip>& clip) {
    // The table is ordered by id, so the oldest sound with this clip is the one marked.
    for (const auto& [id, item] : m_audioSourceItems) {
        const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
        if (source && source->Clip() == clip) {
            MarkStopped(*item);
            return;
        }
    }
}

void ZqAudioPlayManager::Stop(const std::string& soundFileName) {
    for (const auto& [id, item] : m_audioSourceItems) {
        if (item->soundFileName == soundFileName) {
            MarkStopped(*item);
        }
    }
}

// Stops the source directly and leaves `isForceStop` unset, so a looping item keeps its place and
// its source for the next music.
void ZqAudioPlayManager::StopBackMusic() {
    for (const auto& [id, item] : m_audioSourceItems) {
        if (!item->isBackMusic) {
            continue;
        }
        if (const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock()) {
            source->Stop();
        }
        item->onPlayFinishCallback = nullptr;
    }
}

void ZqAudioPlayManager::Tick() {
    toRemove.clear();
    for (const auto& [id, item] : m_audioSourceItems) {
        const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
        // A sound whose clip is still loading is not playing either; the test for a clip keeps it
        // from being taken as ended. A looping sound leaves only through `isForceStop`.
        const bool ended = item->ZqAudioPlayManagerType == ZqAudioPlayManagerType::ONCE && source &&
                           source->Clip() && !source->IsPlaying();
        if (item->isForceStop || ended) {
            toRemove.push_back(id);
        }
    }
    // Removal is a second pass because erasing inside the loop above would invalidate its
    // iterator. It also lets a finish callback start a new sound, which adds to the table, without
    // disturbing a walk over it.
    for (const std::uint32_t id : toRemove) {
        const auto found = m_audioSourceItems.find(id);
        if (found == m_audioSourceItems.end()) {
            continue;
        }
        // This reference keeps the item alive after the erase, for the callback and the source
        // below.
        const Engine::Ref<AudioSourceItem> item = found->second;
        m_audioSourceItems.erase(found);
        const Engine::Ref<Engine::AudioSource> source = item->audioSource.Lock();
        if (item->onPlayFinishCallback) {
            try {
                item->onPlayFinishCallback(source);
            } catch (const std::exception& error) {
                Engine::LuaException::Show(error);
                Log::Error(std::string("finish callback of sound failed: ") + error.what());
            }
        }
        if (source) {
            Engine::Destroy(source, RemovalDelay);
        }
    }
}

// Runs as a coroutine over many frames, so the source is taken by value: a reference to the
// caller's local would dangle after the first yield.
Engine::Steps ZqAudioPlayManager::FadeOut(Engine::Ref<Engine::AudioSource> source, float fadeTime) {
    const float startVolume = source->Volume();
    const std::string clipName = source->Clip() ? source->Clip()->Name() : std::string();
    // The name is checked each frame so that the fade lets go as soon as another clip is set. A
    // source with no clip, or with an unnamed one, is not faded at all.
    while (source && source->Volume() > 0 && !clipName.empty() && source->Clip() &&
           source->Clip()->Name() == clipName) {
        // A fade of no length silences at once rather than dividing by it.
        const float step =
            fadeTime > 0 ? startVolume * Engine::Time::DeltaTime() / fadeTime : source->Volume();
        source->SetVolume(source->Volume() - step);
        co_yield Engine::NextFrame;
    }
    // Only a change of clip restores the volume; a fade that ends at 0 on the old clip leaves it
    // silent.
    if (source && source->Clip() && source->Clip()->Name() != clipName) {
        source->SetVolume(startVolume);
    }
}

} // namespace ZqFrame
