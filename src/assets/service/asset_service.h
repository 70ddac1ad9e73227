#pragma once

#include "assets/handles/loaded_asset_container.h"
#include "assets/requests/asset_load_request.h"
#include "assets/service/base_loader.h"
#include "assets/service/i_asset_service.h"
#include "audio/audio_clip.h"
#include "bundle/asset.h"
#include "core/routines/routine.h"
#include "lua/lua_handles.h"
#include "render/mesh.h"
#include "render/sprite.h"
#include "render/texture_2d.h"
#include "scene/scene_object.h"

#include <array>
#include <deque>
#include <list>
#include <map>
#include <unordered_map>

namespace ZqFrame {

/// The one service through which assets are loaded from bundles.
///
/// A load answers at once with the shared handle of its address and queues one request for it; several
/// loads of one address share the request. Once a frame 64 channels take requests from the queue, six of
/// them also from the low-priority list, and each runs one load of the bundle manager. Callbacks run on the
/// main thread in a later pass, never inside the load call; a failed load calls back with no asset. The
/// service also loads scenes and unloads what is unused, each as a state of its frame step. Main thread only.
class ZQ_CLASS AssetService final : public BaseLoader, public IAssetService {
public:
    static constexpr int ChannelCount = 64;

    using ContainerMap = std::map<std::string, Engine::Ref<LoadedAssetContainer>>;

    Engine::Ref<LoadedAsset> LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                       const Engine::Type& type, const AssetLoadCallback& callback,
                                       bool cacheable) override;
    Engine::Ref<LoadedAsset> LoadAssetBackground(const std::string& bundlePath, const std::string& assetName,
                                                 const Engine::Type& type,
                                                 const AssetLoadCallback& callback) override;
    Engine::Ref<LoadedAsset> LoadAssetSync(const std::string& bundlePath, const std::string& assetName,
                                           const Engine::Type& type, bool cacheable) override;
    Engine::Ref<LoadedAsset> AddOtherLoadedAsset(const Engine::Ref<Engine::EngineObject>& object,
                                                 const std::string& bundlePath, const std::string& assetName,
                                                 const Engine::Type& type) override;
    Engine::Ref<AssetBundleLoadRequest> LoadAssetBundle(const std::string& bundlePath,
                                                        const AssetBundleLoadCallback& callback) override;

    template <class T>
    Engine::Ref<LoadedAsset> LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                       const Engine::Delegate<void(Engine::Ref<T>, std::string)>& callback,
                                       bool cacheable = false) {
        return LoadAsset(bundlePath, assetName, Engine::TypeOf<T>(), Untyped(callback), cacheable);
    }

    Engine::Ref<LoadedAsset> LoadAssetObject(const std::string& bundlePath, const std::string& assetName,
                                             const AssetLoadCallback& callback);
    Engine::Ref<LoadedAsset> LoadAssetGameObject(const std::string& bundlePath, const std::string& assetName,
                                                 const AssetLoadCallbackOf<Engine::SceneObject>& callback);
    Engine::Ref<LoadedAsset> LoadTextAsset(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::TextAsset>& callback);
    Engine::Ref<LoadedAsset> LoadTexture2DAsset(const std::string& bundlePath, const std::string& assetName,
                                                const AssetLoadCallbackOf<Engine::Texture2D>& callback);
    Engine::Ref<LoadedAsset> LoadMeshAsset(const std::string& bundlePath, const std::string& assetName,
                                           const AssetLoadCallbackOf<Engine::Mesh>& callback);
    Engine::Ref<LoadedAsset> LoadSpriteAsset(const std::string& bundlePath, const std::string& assetName,
                                             const AssetLoadCallbackOf<Engine::Sprite>& callback);
    Engine::Ref<LoadedAsset> LoadSpriteAtlasAsset(const std::string& bundlePath, const std::string& assetName,
                                                  const AssetLoadCallbackOf<Engine::SpriteAtlas>& callback);
    Engine::Ref<LoadedAsset> LoadAudioAsset(const std::string& bundlePath, const std::string& assetName,
                                            const AssetLoadCallbackOf<Engine::AudioClip>& callback);
    Engine::Ref<LoadedAsset> LoadAssetObjectBackGround(const std::string& bundlePath,
                                                       const std::string& assetName,
                                                       const AssetLoadCallback& callback);
    Engine::Ref<LoadedAsset> LoadObjectAssetSync(const std::string& bundlePath, const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadGameObjectAssetSync(const std::string& bundlePath,
                                                     const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadTextAssetSync(const std::string& bundlePath, const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadTexture2DAssetSync(const std::string& bundlePath,
                                                    const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadMeshAssetSync(const std::string& bundlePath, const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadSpriteAssetSync(const std::string& bundlePath, const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadSpriteAtlasAssetSync(const std::string& bundlePath,
                                                      const std::string& assetName);
    Engine::Ref<LoadedAsset> LoadAudioAssetSync(const std::string& bundlePath, const std::string& assetName);
    /// The base object type, templates, 2D textures, text assets, sprites, meshes, audio clips and sprite
    /// atlases; any other type throws `InvalidOperationError`.
    Engine::Ref<LoadedAsset> LoadTypedAssetObject(const std::string& bundlePath, const std::string& assetName,
                                                  const Engine::Type& type,
                                                  const AssetLoadCallback& callback);

    /// Loads the addresses ("bundle|asset") of the table's fields one after another, puts each handle in the
    /// table in place of its address and calls back with the table. An address that cannot be loaded is
    /// logged and keeps its place.
    void LoadAssetObjects(Engine::Ref<Engine::LuaTable> table,
                          Engine::Delegate<void(Engine::Ref<Engine::LuaTable>)> callback);
    /// The routine that `LoadAssetObjects` starts, for a caller that runs it itself.
    Engine::Steps LoadAssetObjectsImpl(Engine::Ref<Engine::LuaTable> table,
                                       Engine::Delegate<void(Engine::Ref<Engine::LuaTable>)> callback);
    /// The same for C++ callers, who get the handles that loaded.
    ZQ_NATIVE void LoadAssetObjects(
        Engine::OrderedMap<std::string, std::string> table,
        Engine::Delegate<void(Engine::OrderedMap<std::string, Engine::Ref<LoadedAsset>>)> callback);

    void UnloadAssetBundle(const std::string& bundlePath) override;
    void UnLoadAssetBundle(const std::string& path);
    void UnLoadBundleAllAsset(const std::string& bundlePath) override;
    void UnloadUnusedLoadedAsset() override;
    void UnloadUnusedAssetOrBundle() override;
    void UnloadAll();
    void UnloadAssetService();
    void UnloadAssetBundleManager();
    void ClearCacheAssets() override;
    void RequestUnloadOvaneUnusedAsset() override;
    Engine::Ref<LoadedAsset> GetLoadedAsset(const std::string& bundlePath,
                                            const std::string& assetName) override;
    bool CheckAssetBundleExist(const std::string& bundlePath);

    ZQ_PROPERTY bool Loading() const override;
    ZQ_PROPERTY bool AssetUnloading() const override { return _assetUnloading; }
    ZQ_PROPERTY void SetLoadConcurrency(bool concurrent) override { _loadConcurrency = concurrent; }
    ZQ_PROPERTY void SetLoadingChannelNumber(int number) { _loadingChannelNumber = number; }
    void loadLevel(const std::string& bundlePath, const std::string& levelName) override;
    std::string ToStructString() const;

    /// Requests in channels, and those of them from the low-priority list, for inspection.
    ZQ_NATIVE int BusyChannelCount() const;
    ZQ_NATIVE int LowPriorityChannelCount() const;
    ZQ_NATIVE int QueuedRequestCount() const { return static_cast<int>(_LoadingQueue.size()); }
    ZQ_NATIVE static const ContainerMap& Registry() { return _BundleAssetContainerDict; }

    Engine::Steps BindService() override;

protected:
    void OnFirstFrame() override;
    void Tick() override;
    void LateTick() override;
    Engine::Steps PrapareLevelload() override;

private:
    enum class State { None, Loading, LevelLoading, Unloading };
    enum class Priority { Normal, Low };

    /// The one path of the normal and the background load: a low-priority request waits in its own list
    /// and is never taken out of it by another background load.
    Engine::Ref<LoadedAsset> Queue(const std::string& bundlePath, const std::string& assetName,
                                   const Engine::Type& type, const AssetLoadCallback& callback,
                                   bool cacheable, Priority priority);
    /// The registered handle of the address, made when missing; a load call revives a found one.
    Engine::Ref<LoadedAsset> HandleOf(const std::string& bundlePath, const std::string& assetName,
                                      bool cacheable, bool revive);
    static bool IsRefused(const std::string& bundlePath, const std::string& assetName,
                          const AssetLoadCallback& callback);
    Engine::Ref<LoadedAssetContainer> ContainerOf(const std::string& bundlePath);
    bool CheckLoadedAsset(const Engine::Ref<LoadedAsset>& handle, const Engine::Type& type,
                          const AssetLoadCallback& callback);
    /// Adds the callback; a request of another type is reported with `mismatch`, then its address.
    void Attach(const Engine::Ref<AssetLoadRequest>& request, const Engine::Type& type,
                const AssetLoadCallback& callback, std::string_view mismatch, bool namesAddress = true);
    static std::string AddressOf(const std::string& bundlePath, const std::string& assetName);
    /// The request of the address in the normal queue or in a channel.
    Engine::Ref<AssetLoadRequest> FindPending(const std::string& bundlePath,
                                              const std::string& assetName) const;
    void Enqueue(const Engine::Ref<AssetLoadRequest>& request);
    Engine::Ref<AssetLoadRequest> FreeChannel(Engine::Ref<AssetLoadRequest>& slot);
    Engine::Ref<AssetLoadRequest> RequestOf(const Engine::Ref<LoadedAsset>& handle, const Engine::Type& type,
                                            const AssetLoadCallback& callback);
    void Pump();
    bool FinishDoneChannels();
    void RunDelayedCallbacks();
    void StepUnloading();
    Engine::Steps UnloadPreparation();
    Engine::Steps
    LoadObjects(Engine::OrderedMap<std::string, std::string> table,
                Engine::Delegate<void(Engine::OrderedMap<std::string, Engine::Ref<LoadedAsset>>)> callback);

    static inline ContainerMap _BundleAssetContainerDict;
    std::list<Engine::Ref<AssetLoadRequest>> _lowPriorityLoadingLst;
    std::deque<Engine::Ref<AssetLoadRequest>> _LoadingQueue;
    std::unordered_map<std::string, Engine::Ref<AssetLoadRequest>> _pendingByAddress;
    std::vector<Engine::Ref<LoadedAsset>> _callbackDelyEexList;
    std::vector<Engine::Ref<LoadedAsset>> _callbackDelyEexCopyList;
    State _CurentUpdate = State::None;
    Engine::Ref<OvaneRoutine> _OvaneCoro;
    std::array<Engine::Ref<AssetLoadRequest>, ChannelCount> _channelConcurrency;
    std::array<bool, ChannelCount> _isLowPriority = {};
    bool _loadConcurrency = true;
    int _lowPriorityChannelNumber = 6;
    int _loadingChannelNumber = 0;
    Engine::Ref<Engine::AsyncOperation> _unloadAssetOperation;
    Engine::Ref<Routine> _unloadPrepareCoro;
    bool _assetUnloading = false;
};

} // namespace ZqFrame
